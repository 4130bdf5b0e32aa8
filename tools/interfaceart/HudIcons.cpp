// The driving HUD's icons, white on transparent (the scene tints them), 128 pixels square:
//   coin, pause, camera, steering (the steering-wheel scheme), tilt (a tilted phone), buttons
//   (the left/right buttons scheme), arrow_left/right/up/down (pedals and steering buttons),
//   flag (checkpoints), clock (countdown), star (results); for the menus: play, wrench (garage),
//   car (showroom), sun and moon (day and night), trophy, drift and parking (the modes), grid
//   (more games), shield (privacy), gear (settings), power (quit), lock, check, back.
#include <algorithm>
#include <cmath>

#include "InterfaceArt.h"

namespace art {

namespace {

// The shapes below use fixed pixel offsets from the centre, so a new size would move them but not
// scale them.
constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

/// Signed distance of an icon's shape at a point; negative inside.
using Sdf = std::function<float(float x, float y)>;
/// Grey (0..1) inside the shape; white when empty.
using Shade = std::function<float(float x, float y)>;

struct Icon {
    const char* name;
    Sdf sdf;
    Shade shade;
};

// The shader holds its own copies of both functions, so the image stays usable after the icon is
// gone. The distance sets only alpha and the shade only the grey, which is why an empty shade
// gives plain white.
Image toImage(const Icon& icon) {
    return {icon.name, kSize, kSize, [sdf = icon.sdf, shade = icon.shade](float x, float y) {
                const float a = coverage(sdf(x, y));
                const float g = shade ? std::clamp(shade(x, y), 0.0f, 1.0f) : 1.0f;
                return Rgba{g, g, g, a};
            }};
}

}  // namespace

// Builds the table of icons and turns each entry into an image, in table order. Within a shape,
// unite joins parts, subtract cuts one out and a bare std::max keeps only the overlap. The lambdas
// capture c by value because they run after this function has returned.
std::vector<Image> hudIcons() {
    // Centre of the square on both axes; y grows downwards, so c - 20 is above the middle.
    const float c = kSize * 0.5f;
    const Icon icons[] = {
        {"coin", [c](float x, float y) { return circle(x, y, c, c, 54); },
         [c](float x, float y) {
             // A raised rim and a stamped "Z" read as a coin even when small.
             if (ring(x, y, c, c, 44, 3.5f) < 0) return 0.72f;
             // Top bar, diagonal and bottom bar share their end points, so the round stroke ends
             // close the corners.
             const float z = unite(unite(segment(x, y, c - 18, c - 20, c + 18, c - 20, 5),
                                         segment(x, y, c + 18, c - 20, c - 18, c + 20, 5)),
                                   segment(x, y, c - 18, c + 20, c + 18, c + 20, 5));
             return z < 0 ? 0.72f : 1.0f;
         }},
        {"pause",
         [c](float x, float y) {
             return unite(box(x, y, c - 20, c, 11, 40, 5), box(x, y, c + 20, c, 11, 40, 5));
         },
         {}},
        {"camera",
         [c](float x, float y) {
             float body = box(x, y, c, c + 8, 54, 36, 10);
             float hump = box(x, y, c - 14, c - 32, 20, 10, 5);
             float lens = circle(x, y, c, c + 8, 22);
             // The lens hole is cut before the ring is added, or the cut would erase the ring. The
             // ring covers radii 7 to 17 and the hole reaches 22, leaving a clear gap of 5 pixels.
             return unite(subtract(unite(body, hump), lens), ring(x, y, c, c + 8, 12, 5));
         },
         {}},
        {"steering",
         [c](float x, float y) {
             float rim = ring(x, y, c, c, 48, 8);
             float hub = circle(x, y, c, c, 13);
             float spokes =
                 unite(segment(x, y, c - 46, c + 6, c + 46, c + 6, 6), segment(x, y, c, c, c, c + 46, 6));
             return unite(unite(rim, hub), spokes);
         },
         {}},
        {"tilt",
         [c](float x, float y) {
             // A phone leaning 25 degrees, with two curved arrows of motion around it.
             const float a = 25.0f * kPi / 180.0f, ca = std::cos(a), sa = std::sin(a);
             // Turns the point instead of the phone, so both boxes can stay upright in (u, v); the
             // phone's top leans to the right.
             float u = (x - c) * ca + (y - c) * sa, v = -(x - c) * sa + (y - c) * ca;
             float phone = subtract(box(u, v, 0, 0, 24, 44, 7), box(u, v, 0, -2, 17, 32, 2));
             // Keeps the ring only within 16 pixels above or below the centre, which leaves one
             // short arc on each side.
             float arcs = std::max(ring(x, y, c, c, 58, 3.5f), std::abs(y - c) - 16.0f);
             return unite(phone, arcs);
         },
         {}},
        {"buttons",
         [c](float x, float y) {
             float left = arrowHead(x, y, c - 28, c, -1, 0, 26);
             float right = arrowHead(x, y, c + 28, c, 1, 0, 26);
             return unite(left, right);
         },
         {}},
        {"arrow_left",
         [c](float x, float y) {
             // The head's base lies at x = 50 + 0.6 * 34 = 70.4 and the shaft starts at 60, so
             // they overlap without a seam. The other three arrows mirror or turn this layout.
             return unite(arrowHead(x, y, c - 14, c, -1, 0, 34), box(x, y, c + 22, c, 26, 11, 3));
         },
         {}},
        {"arrow_right",
         [c](float x, float y) {
             return unite(arrowHead(x, y, c + 14, c, 1, 0, 34), box(x, y, c - 22, c, 26, 11, 3));
         },
         {}},
        {"arrow_up",
         [c](float x, float y) {
             return unite(arrowHead(x, y, c, c - 14, 0, -1, 34), box(x, y, c, c + 22, 11, 26, 3));
         },
         {}},
        {"arrow_down",
         [c](float x, float y) {
             return unite(arrowHead(x, y, c, c + 14, 0, 1, 34), box(x, y, c, c - 22, 11, 26, 3));
         },
         {}},
        {"flag",
         [c](float x, float y) {
             float pole = box(x, y, c - 36, c + 4, 5, 52, 2);
             float cloth = box(x, y, c + 6, c - 24, 38, 24, 3);
             return unite(pole, cloth);
         },
         [c](float x, float y) {
             // Chequered cloth.
             if (x < c - 30) return 1.0f;
             // The cloth spans x 32 to 108 and y 16 to 64, which gives six columns of 12.7 and
             // four rows of 12. At (50.5, 20.5), i = 1 and j = 0, an odd sum, so the square is
             // dark.
             int i = static_cast<int>(std::floor((x - (c - 32)) / 12.7f)),
                 j = static_cast<int>(std::floor((y - (c - 48)) / 12.0f));
             return (i + j) % 2 ? 0.35f : 1.0f;
         }},
        {"clock",
         [c](float x, float y) {
             return unite(ring(x, y, c, c, 50, 7),
                          unite(segment(x, y, c, c, c, c - 34, 6), segment(x, y, c, c, c + 24, c, 6)));
         },
         {}},
        {"star",
         [c](float x, float y) {
             // Five-pointed star from its polar distance.
             float dx = x - c, dy = y - c + 4;
             // The angle is 0 straight up and grows clockwise, which puts a tip at the top.
             float ang = std::atan2(dx, -dy), r = std::hypot(dx, dy);
             // Folds the angle to the nearest tip, so one tip's outline serves all five. The added
             // full turn keeps fmod's input positive; straight up gives k = 0.
             float k = std::fmod(ang + 2 * kPi + kPi / 5, 2 * kPi / 5) - kPi / 5;  // -36..36 degrees
             float outer = 58.0f, inner = 24.0f;
             // 0 on a tip, where the edge is at radius 58, and 1 midway between tips, where it is
             // at 24.
             float t = std::abs(k) / (kPi / 5);
             float edge = outer + (inner - outer) * t;
             // The gap along the radius is longer than the true distance to a slanted side, so it
             // is scaled down; the outline itself, at zero, does not move.
             return (r - edge) * 0.8f;
         },
         {}},
        // ---- menus ----
        {"play", [c](float x, float y) { return arrowHead(x, y, c + 10, c, 1, 0, 46) - 4.0f; }, {}},
        {"wrench",
         [c](float x, float y) {
             // A spanner lying at 45 degrees: a handle and an open jaw at the top right.
             const float hx = c + 22, hy = c - 22;
             float handle = segment(x, y, c - 40, c + 40, hx, hy, 10);
             float head = circle(x, y, hx, hy, 28);
             // The jaw: a slot cut into the head's far end, along the handle.
             float u = ((x - hx) - (y - hy)) * 0.7071f, v = ((x - hx) + (y - hy)) * 0.7071f;
             // The slot runs from 2 pixels behind the head's centre out past its rim at 28. It is
             // cut after the join because the handle's round end would otherwise fill it.
             float jaw = box(u, v, 18, 0, 20, 10);
             return subtract(unite(handle, head), jaw);
         },
         {}},
        {"car",
         [c](float x, float y) {
             float body = box(x, y, c, c + 12, 56, 18, 9);
             float cabin = box(x, y, c - 4, c - 12, 32, 16, 12);
             float window = box(x, y, c - 4, c - 12, 24, 9, 4);
             float wheels = unite(circle(x, y, c - 32, c + 32, 14), circle(x, y, c + 32, c + 32, 14));
             float arches = unite(circle(x, y, c - 32, c + 32, 20), circle(x, y, c + 32, c + 32, 20));
             // The wheels come last, since the arches would cut them away; radii 20 and 14 leave a
             // gap of 6 pixels around each.
             return unite(subtract(subtract(unite(body, cabin), window), arches), wheels);
         },
         {}},
        {"sun",
         [c](float x, float y) {
             float d = circle(x, y, c, c, 26);
             for (int i = 0; i < 8; ++i) {
                 float a = static_cast<float>(i) * kPi / 4.0f, ca = std::cos(a), sa = std::sin(a);
                 // With their round ends the rays cover radii 33 to 59, clear of the disc, which
                 // ends at 26.
                 d = unite(d, segment(x, y, c + ca * 38, c + sa * 38, c + ca * 54, c + sa * 54, 5));
             }
             return d;
         },
         {}},
        {"moon",
         [c](float x, float y) { return subtract(circle(x, y, c, c, 48), circle(x, y, c + 26, c - 18, 40)); },
         {}},
        {"trophy",
         [c](float x, float y) {
             // The box removes the disc's upper half, leaving a bowl below y = 42; the second box
             // adds straight walls above it.
             float cup = unite(subtract(circle(x, y, c, c - 22, 34), box(x, y, c, c - 56, 40, 34)),
                               box(x, y, c, c - 40, 34, 18));
             float handles = unite(ring(x, y, c - 36, c - 26, 14, 4), ring(x, y, c + 36, c - 26, 14, 4));
             float stem = box(x, y, c, c + 22, 7, 14);
             float base = box(x, y, c, c + 44, 30, 8, 3);
             return unite(unite(cup, handles), unite(stem, base));
         },
         {}},
        {"drift",
         [c](float x, float y) {
             // A curved arrow: an arc round the centre ending in a head.
             float arc = std::max(ring(x, y, c, c + 8, 38, 7), -(y - (c + 8)) - (x - c) * 0.2f - 6.0f);
             return unite(arc, arrowHead(x, y, c + 40, c - 6, 0, -1, 20));
         },
         {}},
        {"parking",
         [c](float x, float y) {
             float frame = subtract(box(x, y, c, c, 54, 54, 14), box(x, y, c, c, 44, 44, 8));
             float stem = box(x, y, c - 14, c, 7, 32);
             // Only the ring's part right of x = 56 is kept, as the curve of the P; the two bars
             // tie its ends to the stem.
             float bowl = std::max(ring(x, y, c - 2, c - 12, 14, 7), -(x - (c - 8)));
             float bars = unite(box(x, y, c - 6, c - 26, 6, 6), box(x, y, c - 6, c + 2, 6, 6));
             return unite(frame, unite(stem, unite(bowl, bars)));
         },
         {}},
        {"grid",
         [c](float x, float y) {
             // Starts far outside any shape, so the first box always wins the minimum.
             float d = 1e9f;
             for (int i = 0; i < 4; ++i)
                 d = unite(d, box(x, y, c + (i % 2 ? 22 : -22), c + (i / 2 ? 22 : -22), 17, 17, 5));
             return d;
         },
         {}},
        {"shield",
         [c](float x, float y) {
             // Straight sides, a flat top and a point at the bottom, with a tick cut out.
             float ax = std::abs(x - c);
             // The slanted sides meet at y = 112 on the centre line and reach the straight sides
             // at about y = 74. The factor 0.74 is close to 1 / sqrt(1 + 0.9 * 0.9), which turns
             // the slope's value into pixels.
             float body = std::max(std::max(ax - 42.0f, (c - 50) - y), ((y - c) + 0.9f * ax - 48.0f) * 0.74f);
             float tick = unite(segment(x, y, c - 20, c - 2, c - 6, c + 14, 6),
                                segment(x, y, c - 6, c + 14, c + 22, c - 18, 6));
             return subtract(body, tick);
         },
         {}},
        {"gear",
         [c](float x, float y) {
             float a = std::atan2(y - c, x - c), r = std::hypot(x - c, y - c);
             // The cosine peaks eight times a turn, giving eight teeth out to radius 52 with gaps
             // at 40. The threshold 0.3 makes each tooth about 18 of its 45 degrees.
             float teeth = r - (std::cos(a * 8.0f) > 0.3f ? 52.0f : 40.0f);
             return subtract(teeth, circle(x, y, c, c, 16));
         },
         {}},
        {"power",
         [c](float x, float y) {
             // The second term cuts a disc of radius 34, centred near the top, out of the ring.
             // The upright stroke is joined afterwards, so it stands whole in that opening.
             float arc = std::max(ring(x, y, c, c + 6, 40, 7), -(std::hypot(x - c, y - c + 54) - 34.0f));
             return unite(arc, segment(x, y, c, c - 46, c, c - 4, 7));
         },
         {}},
        {"lock",
         [c](float x, float y) {
             float shackle = std::max(ring(x, y, c, c - 16, 26, 8), y - (c - 6));
             // The shackle's arch stops at y = 58; the legs carry it down to 66, into the body,
             // which starts at 56.
             float legs = unite(box(x, y, c - 26, c - 8, 8, 10), box(x, y, c + 26, c - 8, 8, 10));
             float body = box(x, y, c, c + 24, 44, 32, 8);
             float hole = unite(circle(x, y, c, c + 18, 8), box(x, y, c, c + 30, 4, 10));
             return unite(unite(shackle, legs), subtract(body, hole));
         },
         {}},
        {"check",
         [c](float x, float y) {
             // Both strokes share the point (52, 94), where their round ends form a smooth corner.
             return unite(segment(x, y, c - 40, c + 2, c - 12, c + 30, 10),
                          segment(x, y, c - 12, c + 30, c + 42, c - 30, 10));
         },
         {}},
        {"back",
         [c](float x, float y) {
             return unite(segment(x, y, c + 14, c - 38, c - 24, c, 11),
                          segment(x, y, c - 24, c, c + 14, c + 38, 11));
         },
         {}},
    };
    std::vector<Image> images;
    // Each image takes copies from its entry, so the table may go out of scope on return.
    for (const Icon& icon : icons) images.push_back(toImage(icon));
    return images;
}

}  // namespace art
