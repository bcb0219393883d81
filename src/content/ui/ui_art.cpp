/*
 * Paints the menu and HUD pictures from distance fields, functions of x and y that are negative
 * inside a shape. A painter function opens its own UiPainter canvas, builds shapes in that
 * canvas's pixels with y down, lays them from back to front (shadow, body, highlights) and ends
 * with a named sprite. Later fills cover earlier ones, so the order of the calls is part of the
 * picture. paintUiArt runs all the painters and gathers the sprites into one UiArt. The painters
 * share the constants and the kWorlds table but no mutable state, so they don't depend on each
 * other's order.
 */
#include "content/ui/ui_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ui/ui_painter.h"

namespace ui_art {

namespace {

using platform::SpritePtr;

constexpr Rgba kInk{0.13f, 0.07f, 0.22f, 1};  // outlines and pupils: a deep plum, softer than black
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kShadow{0.05f, 0.02f, 0.12f, 0.45f};

// ---- numerals ------------------------------------------------------------------------------
// Each numeral is a set of strokes in a box 1 unit wide and 1.42 tall (y down), drawn with round
// caps so that the digits look soft and bubbly rather than typeset.

constexpr float kDigitW = 1.0f, kDigitH = 1.42f;

// Gives the centre lines of a numeral in box units; digitField adds the thickness and the scale. A
// value outside 0 to 9 gives an empty list.
std::vector<std::vector<Vec2>> digitStrokes(int d) {
  std::vector<std::vector<Vec2>> s;
  std::vector<Vec2> p;
  switch (d) {
    case 0:
      appendArc(p, {0.5f, 0.71f}, 0.33f, 0.55f, 0, 360, 56);
      s.push_back(p);
      break;
    case 1:
      s.push_back({{0.27f, 0.40f}, {0.56f, 0.16f}, {0.56f, 1.26f}});
      s.push_back({{0.30f, 1.26f}, {0.80f, 1.26f}});
      break;
    case 2:
      // Angles are in degrees with y down, so 270 is the top of an arc and 90 (or 450) the bottom.
      // An end angle above 360 carries the sweep on past the right-hand side.
      appendArc(p, {0.5f, 0.48f}, 0.32f, 0.32f, 195, 390, 36);
      p.push_back({0.18f, 1.26f});
      p.push_back({0.84f, 1.26f});
      s.push_back(p);
      break;
    case 3:
      // The two bowls form one stroke because they meet at the waist: the upper arc ends at 450
      // degrees, y = 0.42 + 0.26 = 0.68, and the lower one starts at 270 degrees, y = 0.98 - 0.30
      // = 0.68.
      appendArc(p, {0.5f, 0.42f}, 0.27f, 0.26f, 205, 450, 32);
      appendArc(p, {0.5f, 0.98f}, 0.31f, 0.30f, 270, 515, 32);
      s.push_back(p);
      break;
    case 4:
      s.push_back({{0.66f, 1.27f}, {0.66f, 0.15f}, {0.14f, 0.92f}, {0.88f, 0.92f}});
      break;
    case 5:
      p = {{0.78f, 0.16f}, {0.32f, 0.16f}, {0.27f, 0.66f}};
      // Starting at 226 degrees puts the bowl's first point near (0.27, 0.67), where the straight
      // part above has just ended; another angle would leave a kink.
      appendArc(p, {0.5f, 0.91f}, 0.33f, 0.33f, 226, 510, 36);
      s.push_back(p);
      break;
    case 6:
    case 9: {
      appendArc(p, {0.5f, 0.93f}, 0.32f, 0.32f, 0, 360, 40);
      std::vector<Vec2> hook;
      appendBezier(hook, {0.74f, 0.18f}, {0.22f, 0.26f}, {0.18f, 0.93f}, 24);
      s.push_back(p);
      s.push_back(hook);
      // The half turn maps a point to (1 - x, 1.42 - y), so the bowl's centre moves from (0.5,
      // 0.93) to (0.5, 0.49) and the hook ends up below it.
      if (d == 9)  // a six turned upside down
        for (auto& line : s)
          for (Vec2& q : line) q = {kDigitW - q.x, kDigitH - q.y};
      break;
    }
    case 7:
      s.push_back({{0.16f, 0.16f}, {0.84f, 0.16f}, {0.40f, 1.27f}});
      break;
    case 8:
      appendArc(p, {0.5f, 0.43f}, 0.25f, 0.26f, 0, 360, 36);
      s.push_back(p);
      p.clear();
      appendArc(p, {0.5f, 0.98f}, 0.30f, 0.29f, 0, 360, 40);
      s.push_back(p);
      break;
    default:
      break;
  }
  return s;
}

// The numeral's field inside the pixel box (x0, y0, w, h), with its stroke half width.
Sdf digitField(int d, float x0, float y0, float w, float h, float halfWidthUnits) {
  // Strokes reach half their width beyond the centre lines, so the box keeps that much free on
  // every side, plus a little slack.
  const float margin = halfWidthUnits + 0.06f;
  // The tighter direction sets one scale for both axes and the digit is centred in the other. In
  // numeral, 124 / 1.38 = 89.9 beats 164 / 1.80 = 91.1, so the width decides; in badge, 84 / 1.82
  // = 46.2 is below 68 / 1.40 = 48.6, so the height does.
  float s = std::min(w / (kDigitW + 2 * margin), h / (kDigitH + 2 * margin));
  float ox = x0 + (w - kDigitW * s) / 2, oy = y0 + (h - kDigitH * s) / 2;
  Sdf field;
  for (auto& line : digitStrokes(d)) {
    for (Vec2& q : line) q = {ox + q.x * s, oy + q.y * s};
    Sdf one = stroke(line, halfWidthUnits * s);
    // The field starts out empty, so the first stroke is taken as it is and later ones are joined
    // to it.
    field = field ? unite(field, one) : one;
  }
  // With no strokes, every pixel counts as far outside, even after the callers grow the field by a
  // few pixels, so an unknown digit paints nothing.
  return field ? field : Sdf([](float, float) { return 1e9f; });
}

SpritePtr numeral(int d, Rgba outline, Rgba tint, const std::string& name) {
  UiPainter p(144, 184);
  Sdf f = p.bake(digitField(d, 10, 8, 124, 164, 0.13f));
  p.shadow(grow(f, 9), {0, 7}, 5, kShadow);
  // Two nested silhouettes make the rim: this one reaches 9 pixels out, the darker one after it
  // covers all but the outer 5, and the digit itself goes on top.
  p.fill(grow(f, 9), outline);
  p.fill(grow(f, 4), shade(outline, 0.6f));
  p.fill(f, vertical(kWhite, tint, 20, 170));
  // A glint on the upper strokes makes the numeral read as glossy jelly.
  p.fill(intersect(grow(f, -5), [](float, float y) { return y - 64; }), withAlpha(kWhite, 0.45f));
  return p.sprite(name);
}

SpritePtr badge(int d) {
  UiPainter p(120, 120);
  Sdf disc = circle(60, 58, 50);
  p.shadow(disc, {0, 5}, 4, kShadow);
  p.outlined(disc, vertical({1, 0.5f, 0.7f, 1}, {0.86f, 0.18f, 0.46f, 1}, 8, 108), 6, kWhite);
  // The digit's box runs from (26, 16) to (94, 100), so its middle is the disc's centre, (60, 58).
  // Move both together.
  Sdf f = p.bake(digitField(d, 26, 16, 68, 84, 0.14f));
  p.fill(grow(f, 4), shade({0.86f, 0.18f, 0.46f, 1}, 0.45f));
  p.fill(f, kWhite);
  return p.sprite("level_badge_" + std::to_string(d));
}

// ---- world tiles -----------------------------------------------------------------------------

struct WorldLook {
  Rgba backdrop;
  // Also a colour stop of the rainbow in endlessPicture, so a change here shows in both pictures.
  Rgba jelly;
};

// One look per colour theme of the worlds: the tile takes the world's walls and fog, the jelly
// face takes its target colour (themes that share a jelly colour get a neighbouring hue so that
// no two worlds look alike on the map).
const WorldLook kWorlds[8] = {
    {{0.62f, 0.84f, 0.96f, 1}, {1.00f, 0.47f, 0.05f, 1}},
    {{0.95f, 0.57f, 0.44f, 1}, {0.58f, 0.22f, 0.82f, 1}},
    {{0.20f, 0.32f, 0.46f, 1}, {0.23f, 0.86f, 0.84f, 1}},
    {{0.32f, 0.74f, 0.66f, 1}, {0.20f, 0.55f, 1.00f, 1}},
    {{0.42f, 0.88f, 0.98f, 1}, {1.00f, 0.22f, 0.12f, 1}},
    {{0.93f, 0.55f, 0.42f, 1}, {0.90f, 0.22f, 0.70f, 1}},
    {{0.42f, 0.43f, 0.28f, 1}, {0.98f, 0.92f, 0.30f, 1}},
    {{0.10f, 0.30f, 0.46f, 1}, {0.66f, 1.00f, 0.10f, 1}},
};

// The same 4:3 shape as the 400 x 300 world buttons in ui_content.cpp, so a tile fills its button
// without distortion.
constexpr int kTileW = 256, kTileH = 192;

// Centre, half sizes and corner radius: the tile covers x 8 to 248 and y 8 to 180, and the
// gradient in paintTile runs between those same two heights.
Sdf tileShape() { return roundRect(128, 94, 120, 86, 34); }

void paintTile(UiPainter& p, Rgba base, Rgba rim) {
  Sdf tile = tileShape();
  p.shadow(tile, {0, 6}, 6, kShadow);
  p.outlined(tile, vertical(shade(base, 1.3f), shade(base, 0.8f), 8, 180), 5, rim);
  // A soft inner sheen along the top edge.
  p.fill(intersect(grow(tile, -10), [](float, float y) { return y - 46; }), withAlpha(kWhite, 0.18f));
}

// Draws a pair of eyes 21 pixels either side of cx. Mood 1 looks left and the others look right;
// mood 3 also closes the left eye. The size is fixed, whatever face they sit on.
void paintEyes(UiPainter& p, float cx, float cy, int mood) {
  for (int side = -1; side <= 1; side += 2) {
    float ex = cx + side * 21;
    if (mood == 3 && side < 0) {  // a wink
      std::vector<Vec2> lid;
      appendArc(lid, {ex, cy + 2}, 9, 6, 200, 340, 12);
      p.fill(stroke(lid, 3.2f), kInk);
      continue;
    }
    p.fill(ellipse(ex, cy, 11, 13), kWhite);
    // The furthest shift, 2.5, plus the pupil's radius of 6.5 gives 9, which stays within the
    // white's half width of 11.
    float look = mood == 1 ? -2.5f : 2.0f;
    p.fill(circle(ex + look, cy + 2, 6.5f), kInk);
    p.fill(circle(ex + look - 2, cy - 1, 2.2f), kWhite);
  }
}

// Moods 0, 1 and 2 are a closed smile, a round open mouth and a broad grin. Any other value gets
// the lopsided smile with its tongue out, which worldFace pairs with the wink of mood 3.
void paintMouth(UiPainter& p, float cx, float cy, int mood) {
  switch (mood) {
    case 0: {
      std::vector<Vec2> m;
      appendArc(m, {cx, cy - 4}, 15, 11, 20, 160, 20);
      p.fill(stroke(m, 3.4f), kInk);
      break;
    }
    case 1:
      p.fill(ellipse(cx, cy + 2, 8, 10), kInk);
      p.fill(ellipse(cx, cy + 7, 5, 3.5f), {1, 0.45f, 0.55f, 1});
      break;
    case 2: {
      // The second field is negative below y = cy - 6, so the intersection keeps the lower half of
      // the circle: a mouth with a flat top.
      Sdf grin = intersect(circle(cx, cy - 6, 17), [cy](float, float y) { return (cy - 6) - y; });
      p.fill(grin, kInk);
      // The tongue's circle reaches below the mouth; intersecting it with the grin trims it to the
      // mouth's edge.
      p.fill(intersect(grin, circle(cx, cy + 12, 9)), {1, 0.45f, 0.55f, 1});
      break;
    }
    default: {
      std::vector<Vec2> m;
      appendArc(m, {cx + 3, cy - 6}, 13, 10, 30, 150, 16);
      p.fill(stroke(m, 3.2f), kInk);
      p.fill(capsule({cx + 7, cy + 3}, {cx + 8, cy + 9}, 4.5f), {1, 0.45f, 0.55f, 1});
      break;
    }
  }
}

// w indexes kWorlds unchecked and must be 0 to 7. The same w gives the same picture, since the
// variety comes from arithmetic on w and not from random numbers.
SpritePtr worldFace(int w) {
  const WorldLook& look = kWorlds[w];
  UiPainter p(kTileW, kTileH);
  paintTile(p, look.backdrop, kWhite);
  // Bubbles drifting in the tile's water, different in every world.
  for (int i = 0; i < 5; ++i) {
    // The remainders scatter the bubbles yet keep x in 34 to 223 and y in 30 to 159, clear of the
    // tile's edges. For w = 1 and i = 2, 147 gives x = 181, and 149 % 130 = 19 gives y = 49.
    float bx = 34 + float((w * 53 + i * 47) % 190), by = 30 + float((w * 31 + i * 59) % 130);
    float br = 4 + float((w + i * 3) % 6);
    p.fill(circle(bx, by, br), withAlpha(kWhite, 0.22f));
  }
  const float cx = 128, cy = 112;
  Rgba jelly = look.jelly;
  // A rounded box with two drips of unequal length. They are united before painting so that the
  // outline follows the whole silhouette and doesn't cut across where the drips join.
  Sdf body = unite(roundRect(cx, cy, 56, 44, 24),
                   unite(capsule({cx - 28, cy + 40}, {cx - 28, cy + 50}, 7), capsule({cx + 24, cy + 40}, {cx + 24, cy + 56}, 8)));
  p.shadow(body, {0, 5}, 5, kShadow);
  p.outlined(body, vertical(shade(jelly, 1.35f), shade(jelly, 0.85f), cy - 44, cy + 56), 4, shade(jelly, 0.5f));
  p.fill(ellipse(cx - 30, cy - 26, 13, 7), withAlpha(kWhite, 0.6f));
  // Moods repeat every four worlds: 0 and 4 pull the same face and are told apart by their colours
  // and the later world's cheeks.
  int mood = w % 4;
  paintEyes(p, cx, cy - 6, mood);
  paintMouth(p, cx, cy + 18, mood);
  if (w >= 4) {  // blushing cheeks for the later worlds
    p.fill(ellipse(cx - 38, cy + 12, 8, 5), {1, 0.5f, 0.6f, 0.55f});
    p.fill(ellipse(cx + 38, cy + 12, 8, 5), {1, 0.5f, 0.6f, 0.55f});
  }
  return p.sprite("world_face_" + std::to_string(w));
}

SpritePtr lockedTile() {
  UiPainter p(kTileW, kTileH);
  paintTile(p, {0.36f, 0.38f, 0.50f, 1}, {0.66f, 0.68f, 0.80f, 1});
  // Taking the tile shrunk by 22 from the tile shrunk by 16 leaves a faint ring 6 pixels wide,
  // following the tile's corners.
  p.fill(subtract(grow(tileShape(), -16), grow(tileShape(), -22)), withAlpha(kWhite, 0.10f));
  return p.sprite("world_locked");
}

SpritePtr clearedTile() {
  UiPainter p(kTileW, kTileH);
  paintTile(p, {0.28f, 0.78f, 0.40f, 1}, kWhite);
  // The stroke's lowest point is 112 + 15 = 127, which leaves the bottom of the tile free for the
  // CLEARED caption that ui_content.cpp lays over it.
  Sdf tick = p.bake(stroke({{84, 82}, {114, 112}, {174, 50}}, 15));
  p.shadow(tick, {0, 5}, 4, kShadow);
  p.fill(grow(tick, 5), {0.08f, 0.42f, 0.2f, 1});
  p.fill(tick, kWhite);
  return p.sprite("world_cleared");
}

SpritePtr lockIcon() {
  UiPainter p(128, 128);
  // One path runs up the left leg, over the arch and down the right leg. The legs end at y = 74,
  // below the body's top edge at 58, so the body must be painted after the shackle to hide their
  // ends.
  std::vector<Vec2> shackle{{38, 74}};
  appendArc(shackle, {64, 54}, 26, 28, 180, 360, 28);
  shackle.push_back({90, 74});
  Sdf arc = stroke(shackle, 8);
  Sdf body = roundRect(64, 88, 40, 30, 11);
  // One shadow for both parts, laid before either, so neither part's shadow falls on the other.
  p.shadow(unite(arc, body), {0, 5}, 4, kShadow);
  p.outlined(arc, vertical({0.95f, 0.96f, 1, 1}, {0.70f, 0.72f, 0.80f, 1}, 24, 76), 4, kInk);
  p.outlined(body, vertical({1, 0.86f, 0.3f, 1}, {0.92f, 0.55f, 0.1f, 1}, 58, 118), 4, kInk);
  p.fill(unite(circle(64, 84, 7), capsule({64, 86}, {64, 100}, 3.5f)), kInk);
  return p.sprite("lock");
}

// ---- icons and pictures -------------------------------------------------------------------

std::vector<Vec2> starPoints(float cx, float cy, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = (-90 + 36 * i) * platform::kDeg2Rad;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

SpritePtr starIcon() {
  UiPainter p(128, 128);
  Sdf star = p.bake(grow(polygon(starPoints(64, 68, 50, 22)), 5));
  p.shadow(star, {0, 5}, 4, kShadow);
  p.outlined(star, vertical({1, 0.95f, 0.45f, 1}, {1, 0.60f, 0.05f, 1}, 14, 118), 5, {0.72f, 0.32f, 0.0f, 1});
  p.fill(ellipse(52, 52, 11, 7), withAlpha(kWhite, 0.65f));
  return p.sprite("star");
}

SpritePtr endlessPicture() {
  UiPainter p(256, 160);
  std::vector<Vec2> loop;
  for (int i = 0; i <= 120; ++i) {
    float t = float(i) / 120 * 2 * 3.14159265f;
    // A figure of eight lying on its side. k is at least 1, so the division is always defined; the
    // curve spans x 28 to 228 and crosses itself at (128, 80), where the cosine is zero. The loop
    // runs to 120 inclusive to come back to its starting point.
    float s = std::sin(t), c = std::cos(t), k = 1 + s * s;
    loop.push_back({128 + 100 * c / k, 80 + 120 * s * c / k});
  }
  Sdf inf = p.bake(stroke(loop, 17));
  p.shadow(inf, {0, 6}, 5, kShadow);
  p.fill(grow(inf, 6), kWhite);
  // A rainbow running along the loop: every world's colour in one picture.
  p.fill(inf, [](float x, float) {
    // Spreads the eight jelly colours over x 20 to 236, as seven blends between neighbours. At x =
    // 128, t is 3.5, an even mix of worlds 3 and 4.
    float t = std::clamp((x - 20) / 216, 0.0f, 1.0f) * 7;
    // At the right end t is exactly 7; holding i at 6 keeps i + 1 inside the table, and the blend
    // weight of 1 still gives the last colour.
    int i = std::min(int(t), 6);
    return mix(kWorlds[i].jelly, kWorlds[i + 1].jelly, t - i);
  });
  p.fill(intersect(grow(inf, -7), [](float, float y) { return y - 70; }), withAlpha(kWhite, 0.35f));
  return p.sprite("endless");
}

SpritePtr fingerPicture() {
  UiPainter p(160, 210);
  const Rgba skin{1, 0.86f, 0.72f, 1}, skinDark{0.96f, 0.70f, 0.55f, 1}, outline{0.42f, 0.22f, 0.16f, 1};
  Sdf finger = capsule({78, 46}, {78, 122}, 17);
  Sdf palm = roundRect(90, 142, 42, 40, 20);
  Sdf thumb = capsule({50, 150}, {34, 116}, 14);
  // United so that the outline runs round the whole hand and not across the joints between finger,
  // palm and thumb.
  Sdf hand = p.bake(unite(finger, unite(palm, thumb)));
  // Rings where the fingertip touches the screen.
  for (float r : {26.0f, 38.0f}) {
    std::vector<Vec2> ring;
    appendArc(ring, {78, 40}, r, r * 0.8f, 200, 340, 20);
    // The rings are painted before the hand, so the fingertip covers whatever part of them it
    // overlaps. The inner ring is the stronger one.
    p.fill(stroke(ring, 3.5f), withAlpha(kWhite, r < 30 ? 0.9f : 0.55f));
  }
  p.shadow(hand, {4, 6}, 5, kShadow);
  p.outlined(hand, vertical(skin, skinDark, 30, 185), 5, outline);
  // Curled fingers and the nail.
  for (float y : {130.0f, 148.0f, 166.0f}) p.fill(capsule({96, y}, {124, y}, 2.2f), withAlpha(outline, 0.7f));
  p.fill(roundRect(78, 44, 9, 10, 7), {1, 0.93f, 0.88f, 1});
  // Painted after the hand: its top edge at y = 179 overlaps the palm's bottom at 182 and hides
  // where the hand ends.
  Sdf cuff = roundRect(92, 192, 46, 13, 8);
  p.outlined(cuff, vertical({0.35f, 0.65f, 1, 1}, {0.18f, 0.42f, 0.9f, 1}, 180, 205), 4, outline);
  return p.sprite("finger");
}

SpritePtr logoPicture() {
  UiPainter p(520, 420);
  const Rgba pink{1, 0.42f, 0.72f, 1}, orange{1, 0.55f, 0.1f, 1};
  // Splash droplets thrown out by the burst.
  const float drops[][3] = {{70, 250, 16}, {40, 190, 9}, {455, 240, 18}, {488, 180, 10}, {110, 140, 11},
                            {420, 120, 12}, {150, 380, 10}, {380, 388, 13}};
  for (auto& d : drops) {
    Sdf c = circle(d[0], d[1], d[2]);
    p.outlined(c, vertical(shade(pink, 1.3f), pink, d[1] - d[2], d[1] + d[2]), 4, shade(pink, 0.45f));
  }
  Sdf cube = unite(roundRect(260, 300, 150, 82, 40),
                   unite(capsule({180, 370}, {180, 392}, 12), capsule({320, 372}, {320, 400}, 14)));
  p.shadow(cube, {0, 8}, 8, kShadow);
  p.outlined(cube, vertical(shade(orange, 1.3f), shade(orange, 0.8f), 218, 400), 8, {0.5f, 0.16f, 0.04f, 1});
  p.fill(ellipse(190, 250, 34, 14), withAlpha(kWhite, 0.55f));
  // Eyes and mouth take their moods separately: here the open eyes of mood 0 go with the broad
  // grin of mood 2.
  paintEyes(p, 260, 300, 0);
  paintMouth(p, 260, 330, 2);
  Sdf ball = circle(260, 128, 80);
  p.shadow(ball, {0, 8}, 8, kShadow);
  p.outlined(ball, vertical(shade(pink, 1.35f), shade(pink, 0.8f), 48, 208), 8, {0.42f, 0.05f, 0.28f, 1});
  p.fill(ellipse(228, 94, 28, 17), withAlpha(kWhite, 0.7f));
  p.fill(circle(272, 80, 7), withAlpha(kWhite, 0.6f));
  return p.sprite("logo");
}

// w and h include the lip, and UiBuilder::button uses the picture's size as the button's, so
// changing them changes the layout too. The lip's depth must match kButtonLip in ui_content.cpp,
// which centres the caption on the part above it.
SpritePtr pill(int w, int h, Rgba colour, const std::string& name) {
  // The picture is a little taller than the button: the lip under it reads as depth.
  const int lip = 10;
  UiPainter p(w, h);
  // For h = 190, hh is 87 and cy is 90: the body covers y 3 to 177 and its copy, moved down by 10,
  // ends at 187, still inside the picture. Using hh as the corner radius as well makes the ends
  // half circles.
  float hw = w / 2.0f - 4, hh = (h - lip) / 2.0f - 3;
  float cx = w / 2.0f, cy = hh + 3;
  Sdf body = roundRect(cx, cy, hw, hh, hh);
  p.fill(moved(body, {0, float(lip)}), shade(colour, 0.55f));
  p.outlined(body, vertical(shade(colour, 1.3f), shade(colour, 0.92f), cy - hh, cy + hh), 3, shade(colour, 0.6f));
  // The gloss is sized from hh, so it keeps its place at any button height: for hh = 87 it lies
  // between about y 24 and 76, in the upper half.
  p.fill(roundRect(cx, cy - hh * 0.46f, hw - hh * 0.6f, hh * 0.30f, hh * 0.30f), withAlpha(kWhite, 0.30f));
  return p.sprite(name);
}

SpritePtr roundButton(Rgba colour, const std::string& name) {
  UiPainter p(170, 170);
  Sdf disc = circle(85, 80, 74);
  // The dark copy goes under the disc and shows as a crescent along the bottom, reaching y = 162
  // of 170.
  p.fill(moved(disc, {0, 8}), shade(colour, 0.55f));
  p.outlined(disc, vertical(shade(colour, 1.3f), shade(colour, 0.9f), 6, 154), 3, shade(colour, 0.6f));
  p.fill(ellipse(85, 42, 44, 20), withAlpha(kWhite, 0.28f));
  return p.sprite(name);
}

SpritePtr shareIcon() {
  UiPainter p(100, 100);
  // Three dots and the two bars between them become one field, so a single shadow lies behind the
  // whole sign.
  Sdf icon = unite(unite(circle(72, 24, 13), circle(26, 50, 13)),
                   unite(circle(72, 76, 13), unite(capsule({26, 50}, {72, 24}, 5), capsule({26, 50}, {72, 76}, 5))));
  p.shadow(icon, {0, 3}, 3, kShadow);
  p.fill(icon, kWhite);
  return p.sprite("icon_share");
}

SpritePtr rateIcon() {
  UiPainter p(100, 100);
  Sdf star = grow(polygon(starPoints(50, 54, 40, 17)), 4);
  p.shadow(star, {0, 3}, 3, kShadow);
  p.fill(star, kWhite);
  return p.sprite("icon_rate");
}

SpritePtr infoIcon() {
  UiPainter p(100, 100);
  Sdf icon = unite(circle(50, 20, 10), capsule({50, 44}, {50, 82}, 10));
  p.shadow(icon, {0, 3}, 3, kShadow);
  p.fill(icon, kWhite);
  return p.sprite("icon_info");
}

SpritePtr backdrop(Rgba top, Rgba bottom, const std::string& name) {
  UiPainter p(8, 256);
  // A constant -1 is inside everywhere, so the gradient fills every pixel. The colour changes with
  // y alone, which is why 8 columns are enough for a picture stretched over the screen.
  p.fill([](float, float) { return -1.0f; }, vertical(top, bottom, 0, 256));
  return p.sprite(name);
}

}  // namespace

// The order of the assignments is free, since forEachSlot sets the packing order. The order within
// a list matters, because callers index it.
UiArt paintUiArt() {
  UiArt a;
  const Rgba gold{1, 0.68f, 0.1f, 1}, rose{0.95f, 0.28f, 0.52f, 1};
  // Entry d must show numeral d, so the lists start at 0 even where that entry is never shown:
  // ui_content.cpp takes worldDigits[1] for world 1.
  for (int d = 0; d <= 8; ++d) a.worldDigits.push_back(numeral(d, gold, {1, 0.94f, 0.7f, 1}, "world_no_" + std::to_string(d)));
  for (int d = 0; d <= 5; ++d) a.levelDigits.push_back(numeral(d, rose, {1, 0.85f, 0.92f, 1}, "level_no_" + std::to_string(d)));
  for (int d = 0; d <= 5; ++d) a.levelBadges.push_back(badge(d));
  for (int w = 0; w < 8; ++w) a.worldFaces.push_back(worldFace(w));
  a.lockedTile = lockedTile();
  a.clearedTile = clearedTile();
  a.lock = lockIcon();
  a.endless = endlessPicture();
  a.star = starIcon();
  a.finger = fingerPicture();
  a.logo = logoPicture();
  a.playButton = pill(720, 190, {0.25f, 0.80f, 0.35f, 1}, "button_play");
  a.continueButton = pill(700, 170, {1, 0.55f, 0.12f, 1}, "button_continue");
  a.adButton = pill(700, 170, {0.22f, 0.55f, 1, 1}, "button_ad");
  a.restartButton = pill(700, 150, {0.25f, 0.78f, 0.38f, 1}, "button_restart");
  a.resetButton = pill(500, 120, rose, "button_reset");
  a.endlessButton = pill(640, 170, {0.62f, 0.30f, 0.95f, 1}, "button_endless");
  a.backButton = pill(600, 150, {0.22f, 0.55f, 1, 1}, "button_back");
  a.roundPink = roundButton({0.98f, 0.36f, 0.62f, 1}, "round_pink");
  a.roundBlue = roundButton({0.25f, 0.62f, 1, 1}, "round_blue");
  a.roundGold = roundButton({1, 0.70f, 0.12f, 1}, "round_gold");
  a.shareIcon = shareIcon();
  a.rateIcon = rateIcon();
  a.infoIcon = infoIcon();
  a.menuBackdrop = backdrop({0.16f, 0.05f, 0.32f, 1.0f}, {0.30f, 0.06f, 0.40f, 1.0f}, "menu_backdrop");
  a.levelBackdrop = backdrop({0.32f, 0.13f, 0.58f, 1.0f}, {0.08f, 0.18f, 0.45f, 1.0f}, "level_backdrop");
  return a;
}

}  // namespace ui_art
