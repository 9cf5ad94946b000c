#pragma once
// The more-games scene. The start-up sets its scale from the device class.
class BannerScene {
public:
    /// Scale of the scene's banner pictures for this device class.
    static float scaleFactor;
};
