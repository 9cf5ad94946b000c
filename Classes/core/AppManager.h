#pragma once
// Process-wide settings chosen once at start-up from the platform and the
// screen size, read by the garage, the selection scene, the race and the
// cross-promotion code. Only the launch sequence writes them.
#include <string>
#include <vector>

class AppManager {
public:
    static AppManager* getInstance();

    /// Resolution folder of the skeleton exports ("0.5" or "1"), the middle
    /// "%s" of every skeleton and atlas path.
    std::string spineFolder;
    /// Scale of skeletal animations, of the race's design distances and of the garage's brush spacing.
    float assetScale = 0.0f;
    /// Factor of the vehicle's jump impulse.
    float jumpScale = 0.0f;
    bool isIOS = false;
    bool isIPad = false;
    /// An iOS screen other than the 2048 and 1024 classes.
    bool isPhoneScreen = false;
    /// An iPad, or an iOS screen whose sides are both under 1330.
    bool isCompactOrTablet = false;
    /// Scale of the race's scrolling world layer.
    float raceZoom = 0.0f;

    /// Audio id of the looping background music, 0 when none.
    static int bgSoundID;
    /// 1.0 when the music is on, 0.0 when the title's switch turned it off.
    static float bgSoundVolume;

    /// Stops the current background track (if any) and starts `file` looped at
    /// bgSoundVolume, keeping its id.
    static void playBackgroundMusic(const std::string& file);
    /// Stops the current background track, if any, and forgets its id.
    static void stopBackgroundMusic();

private:
    AppManager() = default;
};

/// The platforms the start-up tells apart.
enum class DevicePlatform { Android, IPhone, IPad };

/// Everything the start-up derives from the platform and the frame size.
struct DeviceSetup {
    /// 0 when the class leaves the engine's default content scale factor.
    float contentScaleFactor = 0.0f;
    std::string resolutionFolder;
    std::vector<std::string> searchPaths;  // in order, after the resource root
    std::string spineFolder;
    float assetScale = 0.0f;
    float jumpScale = 0.0f;
    bool isIOS = false;
    bool isIPad = false;
    bool isPhoneScreen = false;
    bool isCompactOrTablet = false;
    float raceZoom = 0.85f;
    std::string imageSize;       // the banner feed's image size class
    std::string bannerPlatform;  // "android" or "ios"
    float bannerScaleFactor = 1.0f;
    float designWidth = 0.0f, designHeight = 0.0f;  // long side x short side

    /// The device class of a platform and a frame as reported (width, height in pixels).
    static DeviceSetup choose(DevicePlatform platform, int frameWidth, int frameHeight);

    /// Puts the set-up in force: AppManager's fields, the content scale factor
    /// (1 where the class leaves the engine's default), and the search paths
    /// (the resource root first) with the resolution folder as the resolution order.
    void apply() const;
};
