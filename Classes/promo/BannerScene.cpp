/*
 * Shows pulsing dots first and checks the banners once a frame, then builds the real content a
 * single time when the needed pictures are on disk. init makes the background, close button and
 * dots and starts the polling; update ends it and calls createContent. The content is laid out
 * from picture sizes, so positions inside the featured banner and the rows are fractions of their
 * own picture and follow its scale. Every "Get now" button ends in openBanner with an index into
 * the manager's banners, which this scene reads but does not own.
 */
#include "promo/BannerScene.h"

#include <algorithm>
#include <cmath>

#include "core/LocalizationManager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "promo/BannerManager.h"

using namespace eng;

float BannerScene::scaleFactor = 1.0f;

namespace {

constexpr int kCloseZ = 9;
constexpr int kLoadingZ = 9999999;
constexpr const char* kFontMedium = "HelveticaNeue-Medium";
constexpr const char* kFontLight = "HelveticaNeue-Light";
constexpr const char* kFontBold = "HelveticaNeue-Bold";

// "Get now", by language number (LocalizationManager's order).
constexpr const char* kGetNow[LocalizationManager::kLanguageCount] = {
    "Får nu", "Krijg nu", "Get now", "Hanki nyt", "Obtenir", "Geh jetzt", "Πάρετε τώρα", "Ottenere",
    "Få nå",  "Obter",    "Obter",   "Скачать",   "Obtener", "Få nu",     "Tải về",      "Mendapatkan",
    "得到",   "得到",     "도망",    "Dapatkan",  "ได้รับ",    "取得する",  "Almak",
};

// Rounds a font size down to whole points: 31.7 becomes 31.
float whole(float size) {
    return std::floor(size);
}

Label* textLabel(const std::string& text, const char* font, float size, const Color3B& color,
                 const Vec2& anchor, const Vec2& position, const Size& box = Size(),
                 TextVAlignment vertical = TextVAlignment::Top) {
    Label* label = Label::createWithSystemFont(text, font, whole(size), box, TextHAlignment::Left, vertical);
    label->setTextColor(Color4B(color.r, color.g, color.b, 255));
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

}  // namespace

// If the layer cannot be made, the scene is still returned, only empty.
Scene* BannerScene::createScene() {
    Scene* scene = Scene::create();
    if (BannerScene* layer = createAutoreleased<BannerScene>()) scene->addChild(layer);
    return scene;
}

BannerScene::~BannerScene() = default;

// The range check guards the table lookup: 7 gives "Ottenere", while -1 or kLanguageCount gives
// the English text.
std::string BannerScene::getAppStringForType(int type) {
    if (type < 0 || type >= LocalizationManager::kLanguageCount) return "Get now";
    return kGetNow[type];
}

std::string BannerScene::GetAppString() {
    return getAppStringForType(LocalizationManager::getLanguageType());
}

bool BannerScene::init() {
    if (!Layer::init()) return false;
    // Kept in a field because createContent lays out with it in a later frame.
    visibleSize = Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width, H = visibleSize.height;
    const float sf = scaleFactor;

    addChild(LayerColor::create(Color4B(247, 246, 236, 255), W, H));

    Button* close = Button::create("banner-button-close.png");
    const Size c = close->getContentSize();
    close->setScale(sf + 0.2f);
    close->setPosition(Vec2(0.5f * c.width * sf, H - 0.5f * c.height * sf));
    close->setName("close");
    close->addClickEventListener([](Ref*) {
        AudioEngine::play2d("click.mp3", false, 1.0f);
        Director::getInstance()->popScene();
    });
    addChild(close, kCloseZ);

    loadingIndicator = Node::create();
    loadingIndicator->setPosition(W / 2, H / 2);
    loadingIndicator->setName("loading");
    addChild(loadingIndicator, kLoadingZ);
    // Each dot lights 0.3 s after the one on its left; every cycle lasts 2.4 s.
    const float delays[3][2] = {{0.1f, 0.6f}, {0.4f, 0.3f}, {0.7f, 0.0f}};
    float dotWidth = 0;
    for (int i = 1; i <= 3; ++i) {
        Sprite* dot = Sprite::create("banner-load-circle-" + std::to_string(i) + ".png");
        const Size d = dot->getContentSize();
        if (i == 1) dotWidth = d.width;
        // The factor i - 2 runs -1, 0, 1, which puts the middle dot on the indicator's centre and
        // the others two dot widths to either side.
        dot->setPosition(static_cast<float>(i - 2) * 2.0f * d.width, d.height);
        // Starts invisible, since the sequence opens with a delay and the dot would otherwise show
        // until its first fade.
        dot->setOpacity(0);
        // The two delays of a dot always add up to 0.7 s, which keeps the dots in step over
        // repeats: 0.1 + 0.4 + 0.5 + 0.8 + 0.6 = 2.4 for the first, 0.7 + 0.4 + 0.5 + 0.8 + 0 =
        // 2.4 for the third.
        dot->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(delays[i - 1][0]), FadeIn::create(0.4f), DelayTime::create(0.5f),
            FadeOut::create(0.8f), DelayTime::create(delays[i - 1][1]))));
        loadingIndicator->addChild(dot);
    }
    Label* loading = Label::createWithSystemFont("Loading", kFontMedium, whole(1.1f * dotWidth), Size(),
                                                 TextHAlignment::Center, TextVAlignment::Center);
    loading->setTextColor(Color4B(191, 191, 191, 255));
    loading->setPosition(0, -0.6f * dotWidth);
    loadingIndicator->addChild(loading);

    scheduleUpdate();
    return true;
}

void BannerScene::onEnter() {
    Layer::onEnter();
}
void BannerScene::onExit() {
    Layer::onExit();
}

// An empty list counts as ready; createContent then hides the dots and adds nothing. The wide
// picture is checked for banner 0 alone, as no other banner downloads one.
bool BannerScene::isContentReady() {
    const auto& banners = BannerManager::getInstance()->banners;
    for (size_t i = 0; i < banners.size(); ++i) {
        if (!banners[i]->iconReady) return false;
        if (i == 0 && !banners[i]->sideImageReady) return false;
    }
    return true;
}

void BannerScene::update(float) {
    contentReady = isContentReady();
    if (!contentReady) return;
    // Polling stops before the content is built, so a second set of nodes is never added.
    unscheduleUpdate();
    createContent();
}

// Shared by the featured button (index 0) and the row buttons. An index outside the list plays the
// click and does nothing more. The click is reported before the store link is opened.
void BannerScene::openBanner(size_t index) {
    AudioEngine::play2d("click.mp3", false, 1.0f);
    BannerManager* manager = BannerManager::getInstance();
    if (index >= manager->banners.size()) return;
    const Banner& banner = *manager->banners[index];
    manager->sendBannerClick(banner.id);
    Application::getInstance().openURL(banner.link);
}

// Call only when isContentReady has returned true: the sprites are made straight from the saved
// picture paths.
void BannerScene::createContent() {
    loadingIndicator->setVisible(false);
    const auto& banners = BannerManager::getInstance()->banners;
    const size_t n = banners.size();
    if (n == 0) return;
    const float W = visibleSize.width, H = visibleSize.height;
    const float sf = scaleFactor;

    // The featured banner: banner 0's wide picture, sliding in from the left.
    const Banner& first = *banners[0];
    Sprite* featured = Sprite::create(first.sideImagePath);
    featured->setName("featured");
    featured->setAnchorPoint(Vec2(0, 0.5f));
    featured->setScale(sf);
    const Size f = featured->getContentSize();
    const float w = f.width, h = f.height;
    // The anchor is on the left edge, so this start lies exactly one scaled width off screen. With
    // w 600 and a scale of 0.5 the picture slides from x -300 to 0 and the list begins at x 300.
    featured->setPosition(-w * sf, H / 2);
    addChild(featured);
    featured->runAction(Sequence::create(DelayTime::create(0.4f),
                                         EaseQuarticActionOut::create(MoveTo::create(1.0f, Vec2(0, H / 2)))));
    // Children inherit the picture's scale, so their sizes and positions use the unscaled w and h.
    featured->addChild(textLabel(first.title, kFontMedium, 0.045f * w, Color3B(255, 220, 68), Vec2(0, 0.5f),
                                 Vec2(0.12f * w, 0.405f * h)));
    featured->addChild(textLabel(first.subTitle, kFontMedium, 0.04f * w, Color3B(255, 255, 255),
                                 Vec2(0, 0.5f), Vec2(0.12f * w, 0.302f * h), Size(0.81f * w, 0.3f * h),
                                 // centred in its box, so it sits between the title and the button
                                 TextVAlignment::Center));
    Button* get = Button::create("banner-button-get-yellow.png");
    get->setZoomScale(-0.1f);
    get->setTitleFontName(kFontBold);
    get->setTitleFontSize(0.1441f * get->getContentSize().width);
    get->setTitleColor(Color3B(29, 100, 126));
    get->setTitleText(GetAppString());
    get->setAnchorPoint(Vec2(0, 0.5f));
    get->setPosition(Vec2(0.12f * w, 0.26f * h));
    get->setName("get");
    get->addClickEventListener([this](Ref*) { openBanner(0); });
    featured->addChild(get, 1);

    // The list, right of the featured picture; rows fall in, the last landing first.
    Sprite* probe = Sprite::create("banner-bg-small.png");
    // The row height is needed before any row exists, because the container height and every row
    // position depend on it. The probe is only measured, never added.
    const float rh = probe->getContentSize().height;
    const float listWidth = W - w * sf;
    list = ScrollView::create();
    list->setName("list");
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setSwallowTouches(false);
    list->setContentSize(Size(listWidth, H));
    list->setPosition(w * sf, 0);
    // Each row takes its height plus a quarter as gap, with one more gap at the end: 4 rows of
    // height 100 at scale 1 need 4 * 125 + 25 = 525. A short list is stretched to H so that its
    // rows still start at the top.
    const float contentHeight = std::max(static_cast<float>(n) * 1.25f * rh * sf + 0.25f * rh * sf, H);
    list->setInnerContainerSize(Size(listWidth, contentHeight));
    // Has to follow the container size, which decides where the top is.
    list->jumpToTop();
    addChild(list);

    for (size_t i = 0; i < n; ++i) {
        const Banner& banner = *banners[i];
        Sprite* row = Sprite::create("banner-bg-small.png");
        row->setScale(sf);
        const Size r = row->getContentSize();
        const float rw = r.width;
        // Row centres count down from the top. With height 100, scale 1 and a container of 525,
        // row 0 sits at 450, leaving a gap of 25 above it, and row 3 at 75, leaving 25 below.
        const Vec2 place(listWidth / 2,
                         contentHeight - 0.75f * rh * sf - 1.25f * rh * sf * static_cast<float>(i));
        // Raised by a whole container height, so even the lowest row starts above the visible
        // list.
        row->setPosition(place.x, place.y + contentHeight);
        // With 3 rows, row 0 waits 1.2 s and row 2 only 0.6 s, so the list fills from the bottom
        // up.
        row->runAction(Sequence::create(DelayTime::create(static_cast<float>(n - i) * 0.3f + 0.3f),
                                        EaseQuarticActionOut::create(MoveTo::create(1.0f, place))));
        list->addChild(row);

        Sprite* icon = Sprite::create(banner.iconPath);
        // Half the row height in both directions centres the icon in a square at the row's left
        // end.
        icon->setPosition(0.5f * r.height, 0.5f * r.height);
        row->addChild(icon);
        row->addChild(textLabel(banner.title, kFontMedium, 0.035f * rw, Color3B(0, 0, 0), Vec2(0, 0.5f),
                                Vec2(0.245f * rw, 0.82f * r.height)));
        // Anchored at its top left, the text box hangs from 0.7 down to 0.4 of the row height,
        // above the button's centre at 0.225.
        row->addChild(textLabel(banner.subTitle, kFontLight, 0.029f * rw, Color3B(98, 106, 109), Vec2(0, 1),
                                Vec2(0.245f * rw, 0.7f * r.height), Size(0.74f * rw, 0.3f * r.height)));
        Button* rowGet = Button::create("banner-button-get-red.png");
        // Carries the banner index to the click handler, which passes it to openBanner.
        rowGet->setTag(static_cast<int>(i));
        rowGet->setZoomScale(-0.1f);
        rowGet->setTitleFontName(kFontMedium);
        rowGet->setTitleFontSize(0.14f * rowGet->getContentSize().width);
        rowGet->setTitleColor(Color3B(235, 87, 90));
        rowGet->setTitleText(GetAppString());
        rowGet->setPosition(Vec2(0.34f * rw, 0.225f * r.height));
        rowGet->addClickEventListener(
            [this, rowGet](Ref*) { openBanner(static_cast<size_t>(rowGet->getTag())); });
        row->addChild(rowGet, 1);
    }
}
