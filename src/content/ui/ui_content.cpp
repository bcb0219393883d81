#include "content/ui/ui_content.h"

#include <string>

#include "ads/AdInitialize.h"
#include "ball/Ball_player.h"
#include "content/ui/FingerBob.h"
#include "content/ui/HudFade.h"
#include "content/ui/LevelNumberRow.h"
#include "content/ui/LevelTally.h"
#include "content/ui/ContinueProgress.h"
#include "content/ui/ScorePopup.h"
#include "content/ui/ScreenFlash.h"
#include "content/ui/ui_art.h"
#include "levelflow/Game_Controller.h"
#include "platform/input/pause_control.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/ButtonSize.h"
#include "screens/DisableGameObject.h"
#include "screens/LevelManager.h"
#include "screens/MenuManager.h"
#include "screens/NativeShareScript.h"
#include "screens/PinToSafeArea.h"
#include "screens/RatePopUp.h"
#include "screens/RateScript.h"
#include "screens/SaveNotice.h"

using platform::Button;
using platform::GameObject;
using platform::Image;
using platform::RectTransform;
using platform::Rgba;
using platform::Scene;
using platform::SpritePtr;
using platform::Text;
using platform::TextAlign;
using platform::Vec2;

namespace {

// Anchor points in the parent rectangle.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kBottomRight{1, 0};

constexpr Rgba kGold{1, 0.84f, 0.28f, 1};
constexpr Rgba kSoftWhite{1, 1, 1, 0.75f};
constexpr Rgba kLavender{0.86f, 0.82f, 1, 1};
constexpr Rgba kDim{0.04f, 0.02f, 0.10f, 0.80f};      // behind every panel
constexpr Rgba kCard{0.19f, 0.12f, 0.37f, 0.97f};     // the panel's own card
constexpr int kButtonLip = 10;                         // the painted depth under each pill

class UiBuilder {
 public:
  explicit UiBuilder(Scene& s) : s_(s) {}

  // A rectangle anchored at one point of its parent.
  GameObject* node(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   Vec2 pivot = kCentre) {
    GameObject* go = s_.CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }

  // A rectangle covering its whole parent.
  GameObject* stretch(const std::string& name, GameObject* parent) {
    GameObject* go = s_.CreateObject(name, parent);
    go->AddComponent<RectTransform>()->stretch();
    return go;
  }

  Text* label(const std::string& name, GameObject* parent, const std::string& text, float fontSize, Rgba colour,
              Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = kCentre) {
    GameObject* go = node(name, parent, anchor, pos, size, pivot);
    return addText(go, text, fontSize, colour);
  }

  static Text* addText(GameObject* go, const std::string& text, float fontSize, Rgba colour) {
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = colour;
    return t;
  }

  // A decorative picture: never catches the pointer.
  Image* picture(const std::string& name, GameObject* parent, SpritePtr sprite, Vec2 anchor, Vec2 pos, Vec2 size,
                 Vec2 pivot = kCentre) {
    GameObject* go = node(name, parent, anchor, pos, size, pivot);
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
  }

  // A full-screen panel: a dim layer that swallows the pointer, with the content kept inside
  // the safe area on a child.
  GameObject* panel(const std::string& name, GameObject* parent, Rgba dim, SpritePtr backdrop, GameObject** safe) {
    GameObject* go = stretch(name, parent);
    auto* img = go->AddComponent<Image>();
    img->color = dim;
    img->sprite = std::move(backdrop);
    img->raycastTarget = true;
    *safe = stretch("SafeArea", go);
    (*safe)->AddComponent<PinToSafeArea>();
    return go;
  }

  // The rounded card that holds a panel's content.
  GameObject* card(GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = node("Card", parent, kCentre, pos, size);
    auto* img = go->AddComponent<Image>();
    img->color = kCard;
    img->cornerRadius = 70;
    img->raycastTarget = true;
    return go;
  }

  // A glossy button whose size is its picture's; the caption sits on the pill above the lip.
  GameObject* button(const std::string& name, GameObject* parent, const SpritePtr& sprite, Vec2 anchor, Vec2 pos,
                     const std::string& caption, float fontSize, Vec2 pivot = kCentre) {
    const Vec2 size = ui_art::designSize(*sprite);
    GameObject* go = node(name, parent, anchor, pos, size, pivot);
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->raycastTarget = true;
    go->AddComponent<Button>();
    if (!caption.empty()) {
      GameObject* text = stretch("Text", go);
      auto* rt = text->GetComponent<RectTransform>();
      rt->setOffsetMin({0, float(kButtonLip)});
      addText(text, caption, fontSize, Rgba(1, 1, 1, 1));
    }
    return go;
  }

  // A round icon button with its caption under it.
  GameObject* roundButton(const std::string& name, GameObject* parent, const SpritePtr& face, const SpritePtr& icon,
                          Vec2 pos, const std::string& caption) {
    GameObject* go = button(name, parent, face, kCentre, pos, "", 0);
    picture("Icon", go, icon, kCentre, {0, 4}, {92, 92});
    label("Caption", go, caption, 40, kSoftWhite, kBottom, {0, -36}, {300, 60});
    return go;
  }

  static Button* buttonOf(GameObject* go) { return go->GetComponent<Button>(); }

 private:
  Scene& s_;
};

void buildHud(UiBuilder& b, GameObject* root, UiObjects& ui) {
  GameObject* hud = b.stretch("HUD", root);
  hud->AddComponent<PinToSafeArea>();
  ui.hud = hud;

  // The ball waits at the top in the middle of the screen: the level label with its progress bar
  // and the star counter keep to the corners, and the score sits below the ball.
  ui.level_text = b.label("LevelText", hud, "Level 1", 54, Rgba(1, 1, 1, 1), kTopLeft, {40, -28}, {340, 84}, kTopLeft);
  ui.level_text->alignment = TextAlign::Left;

  GameObject* slider = b.node("Level_Slider", hud, kTopLeft, {44, -118}, {300, 26}, kTopLeft);
  auto* sl = slider->AddComponent<platform::Slider>();
  sl->backgroundColor = {0.1f, 0.05f, 0.2f, 0.35f};  // reads on light and dark themes alike
  sl->fillColor = {1, 0.78f, 0.16f, 1};
  ui.Level_Slider = slider;

  ui.score_text = b.label("ScoreText", hud, "0", 150, Rgba(1, 1, 1, 1), kTop, {0, -330}, {800, 200});

  // The star counter keeps its number against the right edge; the icon is placed by the game
  // (x 115, 100 or 85 from the counter's left edge for one, two or three digits) so that it
  // stays just left of the number as the number grows.
  GameObject* stars = b.node("StarCounter", hud, kTopRight, {-28, -14}, {286, 110}, kTopRight);
  Image* icon = b.picture("StarImage", stars, ui_art::uiArt().star, kTopLeft, {115, -15}, {80, 80}, kTopLeft);
  ui.StarImage = icon->gameObject();
  ui.star_text = b.label("StarText", stars, "0", 56, Rgba(1, 1, 1, 1), kTopRight, {0, 0}, {200, 110}, kTopRight);
  ui.star_text->alignment = TextAlign::Right;

  Text* points = b.label("IndividualScoreText", hud, "", 110, Rgba(1, 0.93f, 0.32f, 1), kCentre, {0, 260}, {900, 320});
  points->gameObject()->AddComponent<DisableGameObject>();
  points->gameObject()->AddComponent<ScorePopup>();
  points->gameObject()->SetActive(false);
  ui.IndividualScoreText = points;

  Image* finger = b.picture("Finger", hud, ui_art::uiArt().finger, kCentre, {40, -470}, {160, 210});
  finger->gameObject()->AddComponent<FingerBob>();
  finger->gameObject()->SetActive(false);
  ui.Finger = finger->gameObject();

  Text* tutorial = b.label("TutorialText", hud, "Tap to Drop", 72, Rgba(1, 1, 1, 1), kCentre, {0, -690}, {960, 120});
  tutorial->gameObject()->SetActive(false);
  ui.TutorialText = tutorial->gameObject();
}

// One tap below Restart sits a button that wipes every level won: it asks first.
void buildResetConfirm(UiBuilder& b, GameObject* deathSafe, UiObjects& ui, Game_Controller* gc) {
  const auto& art = ui_art::uiArt();
  GameObject* dim = b.stretch("ResetConfirm", deathSafe);
  auto* shade = dim->AddComponent<Image>();
  shade->color = kDim;
  shade->raycastTarget = true;
  GameObject* card = b.card(dim, {0, -60}, {840, 700});
  b.label("Question", card, "Reset all progress?", 70, Rgba(1, 1, 1, 1), kTop, {0, -110}, {760, 110});
  b.label("Detail", card, "Back to level 1. Your stars stay.", 42, kLavender, kTop, {0, -200}, {760, 60});
  // The safe answer is the big green one, where a hurried thumb lands first.
  GameObject* no = b.button("ResetNoButton", card, art.restartButton, kBottom, {0, 300}, "No", 70);
  GameObject* yes = b.button("ResetYesButton", card, art.resetButton, kBottom, {0, 120}, "Yes, reset", 52);
  ui.ResetConfirm = dim;
  UiBuilder::buttonOf(ui.ResetButton)->AddListener([dim] { dim->SetActive(true); });
  UiBuilder::buttonOf(no)->AddListener([dim] { dim->SetActive(false); });
  if (gc) UiBuilder::buttonOf(yes)->AddListener([gc, dim] {
    dim->SetActive(false);
    gc->On_reset_button_click();
  });
  dim->SetActive(false);
}

// Shown by the window while the game is paused; the window hides it again on the resuming tap.
void buildPauseCard(UiBuilder& b, GameObject* root) {
  GameObject* safe = nullptr;
  GameObject* panel = b.panel(platform::PauseControl::kCardName, root, kDim, nullptr, &safe);
  GameObject* card = b.card(safe, {0, 0}, {760, 420});
  b.label("Title", card, "Paused", 110, kGold, kTop, {0, -120}, {700, 140});
  b.label("Hint", card, "Tap to resume", 60, Rgba(1, 1, 1, 1), kBottom, {0, 110}, {700, 90});
  panel->SetActive(false);
}

void buildDeathPanel(UiBuilder& b, GameObject* root, UiObjects& ui, Game_Controller* gc) {
  const auto& art = ui_art::uiArt();
  GameObject* safe = nullptr;
  ui.Death_panel = b.panel("Death_panel", root, kDim, nullptr, &safe);
  GameObject* card = b.card(safe, {0, 40}, {900, 1220});
  b.label("Title", card, "OOPS!", 124, Rgba(1, 0.46f, 0.50f, 1), kTop, {0, -120}, {860, 160});
  b.label("ScoreCaption", card, "SCORE", 46, kSoftWhite, kTop, {0, -330}, {500, 60});
  ui.Final_score_on_death = b.label("Final_score_on_death", card, "0", 130, kGold, kTop, {0, -440}, {800, 160});
  ui.DeathShareButton = b.roundButton("DeathShareButton", card, art.roundPink, art.shareIcon, {345, 470}, "Share");

  // Only one of the two continues is on offer at a time; they share a place.
  ui.ContinueButton = b.button("ContinueButton", card, art.continueButton, kCentre, {0, -40}, "Continue  \u2605" "15", 64);
  ui.ContinueButton->AddComponent<ContinueProgress>()->price = 15;
  ui.ContinueAdButton = b.button("ContinueAdButton", card, art.adButton, kCentre, {0, -40}, "Watch ad to continue", 52);
  ui.RestartButton = b.button("RestartButton", card, art.restartButton, kCentre, {0, -250}, "Restart", 70);
  ui.ResetButton = b.button("ResetButton", card, art.resetButton, kCentre, {0, -445}, "Reset progress", 44);
  // These two reload the scene, so their shrink never accumulates.
  ui.RestartButton->AddComponent<ButtonSize>();
  ui.ResetButton->AddComponent<ButtonSize>();

  if (gc) {
    UiBuilder::buttonOf(ui.ContinueButton)->AddListener([gc] { gc->OnContinueClick(); });
    UiBuilder::buttonOf(ui.ContinueAdButton)->AddListener([gc] { gc->ShowRewardedAd(); });
    UiBuilder::buttonOf(ui.RestartButton)->AddListener([gc] { gc->On_death_panel_button_click(); });
  }
  buildResetConfirm(b, safe, ui, gc);
  ui.ContinueAdButton->SetActive(false);
  ui.Death_panel->SetActive(false);
}

void buildLevelCompletePanel(UiBuilder& b, GameObject* root, UiObjects& ui, Game_Controller* gc) {
  const auto& art = ui_art::uiArt();
  GameObject* safe = nullptr;
  ui.LevelCompletePanel = b.panel("LevelCompletePanel", root, kDim, nullptr, &safe);
  GameObject* card = b.card(safe, {0, 20}, {900, 1160});
  auto* stars = ui.LevelCompletePanel->AddComponent<LevelStars>();
  stars->stars = {b.picture("StarLeft", card, art.star, kTop, {-230, -40}, {120, 120})->gameObject(),
                  b.picture("StarMiddle", card, art.star, kTop, {0, -10}, {180, 180})->gameObject(),
                  b.picture("StarRight", card, art.star, kTop, {230, -40}, {120, 120})->gameObject()};
  stars->caption = b.label("PerfectCount", card, "", 44, kLavender, kCentre, {0, -255}, {700, 60});
  ui.levelStars = stars;
  b.label("Title", card, "LEVEL COMPLETE", 86, kGold, kTop, {0, -230}, {880, 120});

  // "W - L": world numeral, dash, level numeral. The dash belongs to the level numeral so that
  // both go when the endless picture takes the whole row.
  GameObject* row = b.node("LevelNumberRow", card, kCentre, {0, 110}, {600, 200});
  Image* world = b.picture("WorldNoImage", row, art.worldDigits[1], kCentre, {-150, 0}, {150, 192});
  ui.WorldNoImage = world->gameObject();
  Image* level = b.picture("LevelNoImage", row, art.levelDigits[1], kCentre, {150, 0}, {150, 192});
  ui.LevelNoImage = level->gameObject();
  b.label("Dash", ui.LevelNoImage, "-", 130, Rgba(1, 1, 1, 1), kCentre, {-150, 6}, {120, 192});
  auto* fit = row->AddComponent<LevelNumberRow>();
  fit->WorldNoImage = ui.WorldNoImage;
  fit->LevelNoImage = ui.LevelNoImage;

  b.label("ScoreCaption", card, "SCORE", 46, kSoftWhite, kCentre, {0, -40}, {500, 60});
  ui.levelCompleteScore = b.label("levelCompleteScore", card, "0", 110, Rgba(1, 1, 1, 1), kCentre, {0, -140}, {800, 140});
  ui.LevelCompleteShareButton =
      b.roundButton("LevelCompleteShareButton", card, art.roundPink, art.shareIcon, {360, -120}, "Share");
  ui.LevelContinueButton = b.button("LevelContinueButton", card, art.restartButton, kCentre, {0, -380}, "Continue", 72);
  if (gc) UiBuilder::buttonOf(ui.LevelContinueButton)->AddListener([gc] { gc->OnLevelContinueClicked(); });
  ui.LevelCompletePanel->SetActive(false);
}

void buildCreditPanel(UiBuilder& b, GameObject* root, UiObjects& ui, Game_Controller* gc) {
  GameObject* safe = nullptr;
  // Opened from the main menu only: it takes the menu's own backdrop, so nothing of the menu shows
  // beside the card on a wide screen.
  ui.Credit_Panel = b.panel("Credit_Panel", root, Rgba(1, 1, 1, 1), ui_art::uiArt().menuBackdrop, &safe);
  GameObject* card = b.card(safe, {0, 0}, {900, 1300});
  b.label("Title", card, "Credits", 100, kGold, kTop, {0, -120}, {800, 140});
  Text* body = b.label("Body", card,
                       "Splodge Pop\n\n"
                       "Game design and code\nThe Splodge Pop team\n\n"
                       "Music and sound\nSynthesised in the game\n\n"
                       "Thanks for playing!",
                       48, kLavender, kCentre, {0, 40}, {800, 760});
  body->alignment = TextAlign::Center;
  ui.CreditBackButton = b.button("BackButton", card, ui_art::uiArt().backButton, kBottom, {0, 130}, "Back", 66);
  if (gc) UiBuilder::buttonOf(ui.CreditBackButton)->AddListener([gc] { gc->OnCreditPanelBackClick(); });
  ui.Credit_Panel->SetActive(false);
}

void buildMainMenu(UiBuilder& b, GameObject* root, UiObjects& ui, Game_Controller* gc) {
  const auto& art = ui_art::uiArt();
  GameObject* safe = nullptr;
  ui.MainMenu = b.panel("MainMenu", root, Rgba(1, 1, 1, 1), art.menuBackdrop, &safe);
  b.picture("Logo", safe, art.logo, kCentre, {0, 470}, {520, 420});
  b.label("Title", safe, "Splodge Pop", 140, kGold, kCentre, {0, 170}, {1040, 180});
  b.label("Tagline", safe, "Drop. Tap. Splash!", 50, kLavender, kCentre, {0, 60}, {900, 70});

  ui.PlayButton = b.button("PlayButton", safe, art.playButton, kCentre, {0, -190}, "PLAY", 96);
  // The label is written once when the scene starts, which is when this menu is on screen.
  ui.panel_level_text = b.label("PanelLevelText", safe, "Level 1", 56, kLavender, kCentre, {0, -335}, {700, 80});
  // The main menu never comes back within a scene, so its play button may shrink for good.
  ui.PlayButton->AddComponent<ButtonSize>();
  ui.CreditsButton = b.roundButton("CreditsButton", safe, art.roundBlue, art.infoIcon, {-280, -470}, "Credits");
  ui.ShareButton = b.roundButton("ShareButton", safe, art.roundPink, art.shareIcon, {0, -470}, "Share");
  ui.RateButton = b.roundButton("RateButton", safe, art.roundGold, art.rateIcon, {280, -470}, "Rate");

  ui.rateScript = ui.RateButton->AddComponent<RateScript>();

  if (gc) UiBuilder::buttonOf(ui.CreditsButton)->AddListener([gc] { gc->OnCreditButtonClick(); });
  RateScript* rate = ui.rateScript;
  UiBuilder::buttonOf(ui.RateButton)->AddListener([rate] { rate->OnRateButtonClick(); });
  // Play and share are wired by buildUi, once the level select and the share behaviour exist.
}

GameObject* worldButton(UiBuilder& b, GameObject* holder, int index, Vec2 pos) {
  const auto& art = ui_art::uiArt();
  GameObject* go = b.node("World" + std::to_string(index + 1), holder, kCentre, pos, {400, 300});
  auto* img = go->AddComponent<Image>();
  img->sprite = art.lockedTile;
  img->raycastTarget = true;
  go->AddComponent<Button>()->interactable = false;

  Image* cleared = b.picture("ClearedImage", go, art.clearedTile, kCentre, {0, 0}, {400, 300});
  cleared->preserveAspect = false;
  b.label("Caption", cleared->gameObject(), "CLEARED", 44, Rgba(1, 1, 1, 1), kBottom, {0, 50}, {380, 60});
  cleared->gameObject()->SetActive(false);

  b.picture("LockImage", go, art.lock, kCentre, {0, -6}, {128, 128});

  Text* number = b.label("WorldNumber", go, "WORLD " + std::to_string(index + 1), 44, Rgba(1, 1, 1, 1), kTop, {0, -44},
                         {380, 60});
  number->gameObject()->SetActive(false);

  Image* level = b.picture("LevelNumber", go, art.levelBadges[1], kBottomRight, {-22, 22}, {96, 96}, kBottomRight);
  level->gameObject()->SetActive(false);
  return go;
}

void buildLevelMenu(UiBuilder& b, GameObject* root, UiObjects& ui, Ball_player* ball) {
  const auto& art = ui_art::uiArt();
  GameObject* safe = nullptr;
  ui.LevelMenu = b.panel("LevelMenu", root, Rgba(1, 1, 1, 1), art.levelBackdrop, &safe);
  ui.Title = b.label("Title", safe, "Choose a World", 92, kGold, kTop, {0, -120}, {1000, 140})->gameObject();

  ui.WorldButtonHolder = b.node("WorldButtonHolder", safe, kCentre, {0, 10}, {860, 1260});
  for (int i = 0; i < 8; ++i) {
    // Two columns, read left to right and top to bottom.
    const int row = i / 2;
    Vec2 pos{i % 2 == 0 ? -215.0f : 215.0f, 480.0f - 320.0f * float(row)};
    ui.WorldButtons.push_back(worldButton(b, ui.WorldButtonHolder, i, pos));
  }
  ui.WorldFreeFallButton = b.button("WorldFreeFallButton", safe, art.endlessButton, kBottom, {0, 170}, "", 0);
  // The sign keeps to the pill's left end and the word to the room right of it.
  b.picture("Infinity", ui.WorldFreeFallButton, art.endless, kCentre, {-205, 6}, {150, 94});
  GameObject* caption = b.stretch("Text", ui.WorldFreeFallButton);
  auto* rt = caption->GetComponent<RectTransform>();
  rt->setOffsetMin({190, float(kButtonLip)});
  rt->setOffsetMax({-40, 0});
  UiBuilder::addText(caption, "ENDLESS", 70, Rgba(1, 1, 1, 1));
  ui.WorldFreeFallButton->SetActive(false);

  // Inactive before the behaviour arrives, so that a build during play does not refresh the
  // screen before its buttons are handed over.
  ui.LevelMenu->SetActive(false);
  LevelManager* lm = ui.LevelMenu->AddComponent<LevelManager>();
  lm->WorldButtons.assign(ui.WorldButtons.begin(), ui.WorldButtons.end());
  lm->WorldFreeFallButton = ui.WorldFreeFallButton;
  lm->UnlockedLevelSprites = art.worldFaces;
  lm->LevelNumberSprites = art.levelBadges;
  lm->Title = ui.Title;
  lm->WorldButtonHolder = ui.WorldButtonHolder;
  lm->ball_player = ball;
  ui.levelManager = lm;
  for (GameObject* w : ui.WorldButtons) UiBuilder::buttonOf(w)->AddListener([lm] { lm->OnWorldButtonPress(); });
  UiBuilder::buttonOf(ui.WorldFreeFallButton)->AddListener([lm] { lm->OnWorldButtonPress(); });
}

// The menu manager acts at creation (a restart skips the main menu), so it must know both
// screens before its object wakes up.
void attachMenuManager(UiObjects& ui) {
  ui.MainMenu->SetActive(false);
  ui.menuManager = ui.MainMenu->AddComponent<MenuManager>();
  ui.menuManager->MainMenu = ui.MainMenu;
  ui.menuManager->LevelMenu = ui.LevelMenu;
  MenuManager* menu = ui.menuManager;
  UiBuilder::buttonOf(ui.PlayButton)->AddListener([menu] { menu->OnMainMenuPlayClicked(); });
  ui.MainMenu->SetActive(true);
}

// Over everything, so it reads whichever screen is up when a save fails.
void buildSaveNotice(UiBuilder& b, GameObject* root, UiObjects& ui) {
  Text* label = b.label("SaveNotice", root, "Progress could not be saved", 50, Rgba(1, 0.46f, 0.50f, 1), kBottom,
                        {0, 150}, {1000, 90});
  label->gameObject()->SetActive(false);
  ui.SaveNoticeText = label->gameObject();
  root->AddComponent<SaveNotice>()->Label = label->gameObject();
}

}  // namespace

UiObjects buildUi(Scene& scene, Game_Controller* gc, Ball_player* ball) {
  const auto& art = ui_art::uiArt();
  UiObjects ui;
  UiBuilder b(scene);

  GameObject* root = scene.CreateObject("Canvas");
  auto* canvas = root->AddComponent<platform::Canvas>();
  canvas->referenceResolution = {1080, 1920};
  root->AddComponent<RectTransform>()->stretch();
  ui.canvas = root;
  ui.ratePopUp = root->AddComponent<RatePopUp>();
  ui.nativeShare = scene.CreateObject("Share", root)->AddComponent<NativeShareScript>();

  // Drawing order is child order: the HUD under the menus, the panels on top.
  buildHud(b, root, ui);
  GameObject* flash = b.stretch(ScreenFlash::kName, root);
  auto* wash = flash->AddComponent<Image>();
  wash->color = Rgba(1, 1, 1, 0);
  wash->raycastTarget = false;
  flash->AddComponent<ScreenFlash>();
  buildMainMenu(b, root, ui, gc);
  buildLevelMenu(b, root, ui, ball);
  attachMenuManager(ui);
  buildDeathPanel(b, root, ui, gc);
  buildLevelCompletePanel(b, root, ui, gc);
  buildCreditPanel(b, root, ui, gc);
  buildSaveNotice(b, root, ui);
  buildPauseCard(b, root);
  NativeShareScript* share = ui.nativeShare;
  for (GameObject* button : {ui.ShareButton, ui.DeathShareButton, ui.LevelCompleteShareButton})
    UiBuilder::buttonOf(button)->AddListener([share] { share->ShareNow(); });

  ui.WorldNoSprites = art.worldDigits;
  ui.LevelNoSprites = art.levelDigits;
  ui.LevelNumberSprites = art.levelBadges;
  ui.UnlockedLevelSprites = art.worldFaces;
  ui.FreeFallSprite = art.endless;

  if (gc) {
    gc->Level_Slider = ui.Level_Slider;
    gc->Death_panel = ui.Death_panel;
    gc->Credit_Panel = ui.Credit_Panel;
    gc->Final_score_on_death = ui.Final_score_on_death;
    gc->levelCompleteScore = ui.levelCompleteScore;
    gc->ContinueButton = ui.ContinueButton;
    gc->LevelCompletePanel = ui.LevelCompletePanel;
    gc->ContinueAdButton = ui.ContinueAdButton;
    gc->StarImage = ui.StarImage;
    gc->level_text = ui.level_text;
    gc->panel_level_text = ui.panel_level_text;
    gc->star_text = ui.star_text;
    gc->LevelMenu = ui.LevelMenu;
    gc->LevelNoImage = ui.LevelNoImage;
    gc->WorldNoImage = ui.WorldNoImage;
    gc->FreeFallSprite = ui.FreeFallSprite;
    gc->LevelNoSprites = ui.LevelNoSprites;
    gc->WorldNoSprites = ui.WorldNoSprites;
    gc->rate_popup = ui.ratePopUp;
  }
  auto* tally = ui.hud->AddComponent<LevelTally>();
  tally->ball = ball;
  ui.levelStars->tally = tally;

  auto* fade = ui.hud->AddComponent<HudFade>();
  fade->covers = {ui.MainMenu, ui.LevelMenu, ui.Death_panel, ui.LevelCompletePanel, ui.Credit_Panel,
                  scene.FindByName(platform::PauseControl::kCardName)};
  fade->texts = {ui.level_text, ui.score_text, ui.star_text};
  fade->images = {ui.StarImage->GetComponent<Image>()};
  fade->slider = ui.Level_Slider->GetComponent<platform::Slider>();
  fade->scoreLabel = ui.score_text;
  fade->ball = ball ? ball->gameObject() : nullptr;
  for (GameObject* cover : fade->covers) cover->AddComponent<HudCover>()->fade = fade;

  if (ball) {
    ball->Finger = ui.Finger;
    ball->TutorialText = ui.TutorialText;
    ball->IndividualScoreText = ui.IndividualScoreText;
    ball->score_text = ui.score_text;
    ball->ns = ui.nativeShare;
  }
  return ui;
}

GameObject* buildAdController(Scene& scene) {
  GameObject* go = scene.CreateObject("AdController");
  go->AddComponent<AdInitialize>();
  return go;
}
