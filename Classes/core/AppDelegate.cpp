/*
 * Turns the engine's launch, background and foreground calls into game set-up. At launch the
 * platform and the frame size become a DeviceSetup, whose values reach AppManager and the banner
 * code before the first scene is built. Going to the background stops the frame loop and then the
 * audio, and coming back restarts them in the same order. On iOS one notification with a fixed id
 * is scheduled on leaving and cancelled at the next launch.
 */
#include "core/AppDelegate.h"

#include "core/AppManager.h"
#include "core/LocalizationManager.h"
#include "core/LogoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/LocalNotification.h"
#include "engine/platform/Settings.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/FontService.h"
#include "promo/BannerManager.h"
#include "promo/BannerScene.h"
#include "promo/RateUs.h"

namespace {
// Decoded sounds from this size up (about six seconds of 44.1 kHz stereo: the
// music tracks) are freed at cache purges while no one plays them.
constexpr size_t kIdleSoundBytes = 1024 * 1024;
}  // namespace

AppDelegate::AppDelegate() { ENG_LOGD("main", "start-up object created"); }

// The body runs before the members are destroyed, so the audio engine ends while ownView_ still
// exists.
AppDelegate::~AppDelegate() { eng::AudioEngine::end(); }

// The row number is the language number of LocalizationManager, so the rows must keep the order of
// its language table: 0 is Danish, 2 English, 22 Turkish. The pointer returned refers to a string
// literal and is not to be freed.
const char* AppDelegate::comebackText(int languageType) {
    static const char* const kTexts[] = {
        "\U0001F699 Heltene savner dig. Kom tilbage og Spil! \U0001F698",
        "\U0001F699 Helden missen jou. Kom terug en speel! \U0001F698",
        "\U0001F699 Heroes miss you. Come back and Play! \U0001F698",
        "\U0001F699 Sankareilla on ikävä sinua. Tule takaisin ja Pelaa! \U0001F698",
        "\U0001F699 Les heros vous manque. Revenez et jouez. \U0001F698",
        "\U0001F699 Die Helden vermissen dich. Komm zurück und Spiele! \U0001F698",
        "\U0001F699 Οι ήρωες σε πεθύμησαν. Έλα πίσω και Παίξε! \U0001F698",
        "\U0001F699 Gli eroi sentono la tua mancanza. Vieni a giocare con loro! \U0001F698",
        "\U0001F699 Heltene savner deg. Kom tilbake og spill! \U0001F698",
        "\U0001F699 Heróis sentem saudades. Volte e jogue! \U0001F698",
        "\U0001F699 Heróis sentem saudades. Volte e jogue! \U0001F698",
        "\U0001F699 Тачки и герои ждут тебя. Возвращайся! \U0001F698",
        "\U0001F699 Los héroes te extrañan. ¡Vuelve y juega ahora! \U0001F698",
        "\U0001F699 Hjältar saknar dig. Kom tillbaka och Spela! \U0001F698",
        "\U0001F699 Các anh hùng đang nhớ bạn. Hãy quay lại và chơi với họ. \U0001F698",
        "\U0001F699 Pahlawan merindukanmu. Ayo kembali dan bermainlah! \U0001F698",
        "\U0001F699 英雄们想你了。快回来玩吧！ \U0001F698",
        "\U0001F699 英雄们想你了。快回来玩吧！ \U0001F698",
        "\U0001F699 주인공들이 보고 싶어 해요. 나중에 또 봐요! \U0001F698",
        "\U0001F699 Hero-hero rindukan anda. Datang semula dan Bermain! \U0001F698",
        "\U0001F699 เหล่าฮีโร่กำลังคิดถึงคุณ กลับมาเล่นกันเถอะ! \U0001F698",
        "\U0001F699 ヒーローが会いたがっています。再度プレイしませんか！ \U0001F698",
        "\U0001F699 Kahramanlar sizi özlüyor. Geri gel ve Oyna! \U0001F698",
    };
    // Stops the build when a language is added on one side only. It compares the number of rows,
    // not their order, so two swapped rows would go unnoticed.
    static_assert(sizeof kTexts / sizeof kTexts[0] == LocalizationManager::kLanguageCount);
    // A number outside the table, such as -1, gets the English text, which keeps the index below
    // in range.
    if (languageType < 0 || languageType >= LocalizationManager::kLanguageCount) languageType = LocalizationManager::kEnglish;
    return kTexts[languageType];
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto& application = eng::Application::getInstance();
    const eng::Application::Platform target = application.getTargetPlatform();
    // A target that is neither an iPad nor an iPhone counts as Android, so a desktop host runs
    // with the Android set-up too.
    const DevicePlatform platform = target == eng::Application::Platform::IPad     ? DevicePlatform::IPad
                                    : target == eng::Application::Platform::IPhone ? DevicePlatform::IPhone
                                                                                   : DevicePlatform::Android;

    // Han characters take the regional forms of the device's language.
    eng::FontService::getInstance().setLanguage(application.getCurrentLanguageCode());

    if (platform == DevicePlatform::Android) RateUs::setParams("android", eng::Settings::get("productKey"));

    auto* director = eng::Director::getInstance();
    // A host that already brought a drawing context keeps it, and ownView_ stays null. Otherwise a
    // view of the frame's size is created and owned here, and the renderer is handed to the
    // Director only when that succeeded.
    if (!eng::GLView::hasContext()) {
        eng::GLViewConfig config;
        config.title = "TorquellaNew";
        config.width = static_cast<int>(application.getFrameSize().width);
        config.height = static_cast<int>(application.getFrameSize().height);
        ownView_ = eng::GLView::create(config);
        if (ownView_) director->setRenderer(&eng::Renderer::getInstance());
    }
    director->setAnimationInterval(1.0 / 60.0);
    // Music left behind by a scene (a few MB decoded) goes with the other
    // caches; short effects stay decoded, so they still start at once.
    director->addCachePurger([] { eng::AudioEngine::releaseIdleSounds(kIdleSoundBytes); });

    const eng::Size frame = application.getFrameSize();
    // The view's own frame size decides the class, and choose() only computes; nothing changes
    // until apply() is called.
    const DeviceSetup setup =
        DeviceSetup::choose(platform, static_cast<int>(frame.width), static_cast<int>(frame.height));
    // Has to come before any scene is built: scenes look up their images through the search paths
    // and read AppManager's fields set here.
    setup.apply();
    // apply() does not cover the banner values, so they are copied by hand, and before startLoad()
    // below, so that the load starts with the image size and platform in place.
    BannerScene::scaleFactor = setup.bannerScaleFactor;
    BannerManager* banners = BannerManager::getInstance();
    banners->imageSize = setup.imageSize;
    banners->platform = setup.bannerPlatform;

    // The design size is the long side by the short side, so the layout is landscape even when the
    // frame is reported upright: 1080 x 1920 gives 1920 x 1080.
    director->setDesignResolutionSize(eng::Size(setup.designWidth, setup.designHeight));

    // A launch means the player is back, so a reminder still waiting is dropped. Only iOS
    // schedules one, in applicationDidEnterBackground().
    if (setup.isIOS) eng::LocalNotification::cancel(kComebackNotificationId);

    banners->startLoad(eng::Settings::get("packageId"));

    // Placed last so that the replacement scenes find the same set-up as the splash would; their
    // result becomes the result of the launch.
    if (firstScenes_) return firstScenes_();
    director->runWithScene(LogoScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::pauseAll();
    // The flag is false until the launch sequence has applied the device set-up. The language is
    // asked for at this moment, so a device language changed since the launch is followed.
    if (AppManager::getInstance()->isIOS) {
        const char* text = comebackText(LocalizationManager::getLanguageType());
        // Cancelling the same id first leaves at most one reminder pending. Each move to the
        // background thus starts the delay anew: 432000 seconds, or five days of 86400.
        eng::LocalNotification::cancel(kComebackNotificationId);
        eng::LocalNotification::show(text, kComebackDelaySeconds, kComebackNotificationId);
    }
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::resumeAll();
}
