/*
 * Turns the services' current view state into quads and text, queued in the GlQuadBatch and GlText
 * it is handed; it keeps no state between frames. draw() picks what shows: a visible ad replaces
 * the banner, and the rate prompt and the share note follow, so later pieces land on top. Places
 * come from ServiceOverlayLayout and sizes inside a panel are multiples of its unit, or of the
 * strip's height for the banner. y grows upwards, so a panel's top is its y plus its height.
 */
#include "platform/render/gl/gl_service_pass.h"

#include <cmath>
#include <string>

#include "platform/render/gl/gl_quad_batch.h"
#include "platform/render/gl/gl_text.h"
#include "platform/render/gl/service_overlay_layout.h"
#include "platform/services/services.h"

namespace platform {

namespace {

constexpr Rgba kInk{0.16f, 0.12f, 0.26f, 1};
constexpr Rgba kPink{1.0f, 0.42f, 0.6f, 1};

GlText::Style style(float px, Rgba colour, bool outline = false, TextAlign align = TextAlign::Center) {
  GlText::Style s;
  s.pixelSize = px;
  s.color = colour;
  s.outline = outline;
  s.align = align;
  return s;
}

// Takes `by` off all four sides, hence twice off each size; `by` must stay under half the shorter
// side or the size turns negative.
Rect inset(Rect r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// A square whose corner radius is half its side, which the rounded box rounds into a full disc.
void circle(GlQuadBatch& b, float cx, float cy, float radius, Rgba c) {
  b.roundRect({cx - radius, cy - radius, 2 * radius, 2 * radius}, c, radius);
}

void drawBanner(const BannerView& banner, const ServiceOverlayLayout& l, GlQuadBatch& b, GlText& text) {
  const Rect r = l.banner(banner.position);
  const Rgba bg = GlServicePass::bannerBackground(banner);
  b.roundRect(r, bg, 0);
  const float h = r.height;
  const Rect tag{r.x + 0.25f * h, r.y + 0.28f * h, 0.8f * h, 0.44f * h};
  b.roundRect(tag, {1, 0.85f, 0.25f, 1}, 0.12f * h);
  text.draw(b, "Ad", tag, style(0.3f * h, kInk));
  // Light text on a dark strip, dark on a light one.
  const float luma = 0.3f * bg.r + 0.59f * bg.g + 0.11f * bg.b;
  const Rgba ink = luma > 0.6f ? kInk : Rgba{1, 1, 1, 0.95f};
  // The 0.7 h taken off is the margin before the tag (0.25 h), the gap after it (0.2 h) and a
  // right margin of 0.25 h. With h 50 and a strip 320 wide, the tag is 40 wide and the label 245,
  // ending 12.5 before the strip does.
  const Rect label{tag.x + tag.width + 0.2f * h, r.y, r.width - tag.width - 0.7f * h, r.height};
  // One line always: a tall, narrow banner shrinks its text rather than wrapping it.
  GlText::Style line = style(0.36f * h, ink);
  line.wrap = false;
  const float width = text.measure(banner.text, line.pixelSize);
  // Scales the size by the overshoot, leaving 4% spare: text measuring 300 in a label of 245 may
  // take 235.2, so a size of 18 becomes about 14.1. The test for a width above 0 keeps an empty
  // text out of the division.
  if (width > label.width * 0.96f && width > 0) line.pixelSize *= label.width * 0.96f / width;
  text.draw(b, banner.text, label, line);
}

void drawAd(const AdOverlay& ad, const ServiceOverlayLayout& l, GlQuadBatch& b, GlText& text) {
  const float u = l.unit;
  const Rect card = l.adCard;
  // Opaque, as a full-screen ad is: the renderer draws nothing under it and clears the screen
  // to its backdrop (kAdBackdrop).
  // Soft blobs drifting behind the card, so a house ad is more than a flat panel.
  circle(b, card.x + 0.1f * card.width, card.y + 0.95f * card.height, 2.6f * u, {0.35f, 0.85f, 1.0f, 0.35f});
  circle(b, card.x + 0.95f * card.width, card.y + 0.15f * card.height, 3.4f * u, {1.0f, 0.85f, 0.25f, 0.3f});
  circle(b, card.x + 0.85f * card.width, card.y + 1.02f * card.height, 1.4f * u, {1.0f, 0.45f, 0.65f, 0.45f});

  b.shadow(card, {0, 0, 0, 0.45f}, 1.2f * u, 1.2f * u);
  b.roundRect(card, kPink, 1.2f * u);
  // A lighter face laid over the pink card, which stays visible as a rim 0.35 u wide.
  b.roundRect(inset(card, 0.35f * u), {1.0f, 0.55f, 0.7f, 1}, 0.95f * u);
  // The game in one picture: a ball above a cube; then the pitch and a button, top to bottom.
  const float cx = card.x + card.width * 0.5f, top = card.y + card.height;
  // Everything down to the body text hangs from the card's top while the button stands on its
  // bottom edge. The body ends 16.8 u below the top and the button reaches 3 u up, so they stay
  // apart only on a card at least 19.8 u tall.
  const float cube = 4.2f * u;
  const Rect cubeRect{cx - cube * 0.5f, top - 8.8f * u, cube, cube};
  b.shadow(cubeRect, {0.4f, 0.0f, 0.2f, 0.35f}, 0.6f * u, 0.6f * u);
  b.roundRect(cubeRect, {0.55f, 0.95f, 0.45f, 1}, 0.7f * u);
  b.roundRect(inset(cubeRect, 0.5f * u), {0.7f, 1.0f, 0.6f, 0.8f}, 0.45f * u);
  circle(b, cx, top - 2.6f * u, 1.3f * u, {1, 1, 1, 1});
  circle(b, cx - 0.4f * u, top - 2.2f * u, 0.35f * u, {1, 1, 1, 0.9f});

  const Rect title{card.x + u, top - 12.6f * u, card.width - 2 * u, 3.4f * u};
  text.draw(b, ad.title, title, style(1.3f * u, Rgba::white(), true));
  const Rect body{card.x + 1.2f * u, top - 16.8f * u, card.width - 2.4f * u, 4.0f * u};
  text.draw(b, ad.body, body, style(0.8f * u, {1, 1, 1, 0.95f}));
  const Rect play{cx - 4 * u, card.y + 1.0f * u, 8 * u, 2.0f * u};
  b.roundRect(play, {1, 0.85f, 0.25f, 1}, 1.0f * u);
  text.draw(b, "PLAY NOW", play, style(0.9f * u, kInk));

  b.roundRect(l.adBadge, {1, 1, 1, 0.2f}, 0.3f * u);
  text.draw(b, "AD", l.adBadge, style(0.65f * u, Rgba::white()));

  const Rect c = l.adClose;
  // The radius comes from the width alone, so the close control's rectangle has to be square for
  // the disc to fill it.
  const float r = c.width * 0.5f;
  if (ad.closable) {
    circle(b, c.x + r, c.y + r, r, {1, 1, 1, 0.95f});
    text.draw(b, "\xC3\x97", c, style(1.3f * u, kInk));  // a multiplication sign: the close cross
  } else {
    circle(b, c.x + r, c.y + r, r, {1, 1, 1, 0.18f});
    // Rounded up, so 4.2 seconds reads 5 and the last fraction of a second still reads 1 rather
    // than 0.
    const int left = int(std::ceil(ad.secondsLeft));
    text.draw(b, std::to_string(left), c, style(0.9f * u, Rgba::white()));
    if (ad.kind == AdKind::Rewarded) {
      const Rect note{c.x - 7.5f * u, c.y, 7.2f * u, c.height};
      text.draw(b, "Reward in " + std::to_string(left) + " s", note, style(0.7f * u, {1, 1, 1, 0.85f}, false, TextAlign::Right));
    }
  }
}

void drawRate(const RatePromptView& view, const ServiceOverlayLayout& l, GlQuadBatch& b, GlText& text) {
  const float u = l.unit;
  // Dims the whole screen first; the card and its shadow then go over the dimmed picture.
  b.roundRect(l.screen, {0.05f, 0.03f, 0.1f, 0.55f}, 0);
  b.shadow(l.rateCard, {0, 0, 0, 0.4f}, 0.9f * u, 1.0f * u);
  b.roundRect(l.rateCard, {1, 1, 1, 1}, 0.9f * u);
  text.draw(b, view.title, l.rateTitle, style(0.95f * u, kInk));
  text.draw(b, view.message, l.rateMessage, style(0.68f * u, {0.35f, 0.32f, 0.42f, 1}));
  const char* labels[3] = {"Rate now", "Later", "No, thanks"};
  const Rgba fills[3] = {kPink, {0.93f, 0.92f, 0.96f, 1}, {1, 1, 1, 0}};
  const Rgba inks[3] = {Rgba::white(), kInk, {0.5f, 0.48f, 0.56f, 1}};
  // labels, fills, inks and l.rateButtons share one index, so a change of order has to be made in
  // all four. The last fill has alpha 0, which leaves that choice as bare text.
  for (int i = 0; i < 3; ++i) {
    const Rect r = l.rateButtons[i];
    b.roundRect(r, fills[i], r.height * 0.5f);
    text.draw(b, labels[i], r, style(0.78f * u, inks[i]));
  }
}

// A light pill low on the screen, above where a bottom banner sits: it reads over the dark
// panels and the light worlds alike.
void drawNote(const std::string& note, const ServiceOverlayLayout& l, GlQuadBatch& b, GlText& text) {
  const float u = l.unit;
  GlText::Style s = style(0.75f * u, kInk);
  s.wrap = false;
  // Measured at the size it is drawn with, unwrapped, plus 1.2 u of padding at each end, so the
  // pill always fits its text.
  const float w = text.measure(note, s.pixelSize) + 2.4f * u;
  const Rect banner = l.bannerBottom;
  const Rect pill{l.screen.x + (l.screen.width - w) * 0.5f, banner.y + banner.height + 2.2f * u, w, 1.9f * u};
  b.shadow(pill, {0, 0, 0, 0.35f}, 0.5f * u, 0.6f * u);
  b.roundRect(pill, {1, 1, 1, 0.96f}, pill.height * 0.5f);
  text.draw(b, note, pill, s);
}

}  // namespace

// Alpha 0 counts as no colour of its own; a faint but non-zero alpha is kept as given.
Rgba GlServicePass::bannerBackground(const BannerView& banner) {
  return banner.background.a > 0 ? banner.background : Rgba{0.12f, 0.12f, 0.16f, 1};
}

// Each service pointer may be null, and its part is then skipped. The ad and the banner exclude
// each other, but the prompt and the note are decided separately and can appear along with either.
void GlServicePass::draw(const Services& services, const ServiceOverlayLayout& layout, GlQuadBatch& batch,
                         GlText& text) {
  if (services.ads) {
    const BannerView& banner = services.ads->banner();
    const AdOverlay& ad = services.ads->overlay();
    if (ad.visible) drawAd(ad, layout, batch, text);  // over everything, the banner too
    else if (banner.created && banner.visible) drawBanner(banner, layout, batch, text);
  }
  if (services.rate) {
    const RatePromptView& view = services.rate->view();
    if (view.visible) drawRate(view, layout, batch, text);
  }
  if (services.share && !services.share->note().empty()) drawNote(services.share->note(), layout, batch, text);
}

}  // namespace platform
