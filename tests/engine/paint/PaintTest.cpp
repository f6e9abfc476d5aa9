/*
 * Exercises painting from the ray to the stored picture: rays against a mesh give texture
 * coordinates, brushes put dabs and lines into RGBA pixels, and those pixels go to a GPU texture
 * or through PNG and back. The screen painter test at the end joins the steps, from a finger
 * position through the camera to the nearest surface's texture. Painting changes the CPU pixels
 * first and the GPU texture follows on Upload. Results are read back as single alpha values, byte
 * comparisons or channel counts, so most tests need no scene.
 */
#include "engine/paint/Brush.h"
#include "engine/paint/MeshHit.h"
#include "engine/paint/PaintTexture.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/ScreenPainter.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stb/stb_image_write.h>

namespace Trovask::Engine {
namespace {

// Pixels are four bytes each, packed row by row with alpha last: in a 64 wide texture (5, 2) is at
// (2 * 64 + 5) * 4 + 3 = 535. Nothing checks the range, so x and y must lie inside the texture.
uint8_t Alpha(const PaintTexture& t, int x, int y) { return t.Pixels()[(static_cast<size_t>(y) * t.Width() + x) * 4 + 3]; }

// With limit 1 a faint rim pixel counts as much as a solid one; limit 0 would count the whole
// texture.
size_t CountAlphaAtLeast(const PaintTexture& t, uint8_t limit)
{
    size_t n = 0;
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x < t.Width(); ++x) {
            n += Alpha(t, x, y) >= limit ? 1 : 0;
        }
    }
    return n;
}

TEST(MeshHitTest, HitsAQuadAtItsTextureCoordinatesThroughItsWorldTransformAndMissesBeside)
{
    // A 2 x 1 quad facing -Z, turned 90 degrees about Y and moved: the ray must meet it where the
    // transform put it, with distances in world units.
    const auto quad = Mesh::Quad(Vector2(2, 1));
    // The turn lays the quad's width along world Z and its normal along X, so a raycast that
    // ignored the rotation would miss or give other coordinates.
    const Matrix4x4 model = Matrix4x4::TRS({5, 1, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    struct Case {
        Vector3 local;
        // The quad is centred on its origin, so uv is (x / 2 + 0.5, y + 0.5): local (-0.9, -0.4)
        // gives (0.05, 0.1).
        Vector2 uv;
    } cases[] = {{{0, 0, 0}, {0.5f, 0.5f}}, {{-0.9f, -0.4f, 0}, {0.05f, 0.1f}}, {{0.5f, 0.25f, 0}, {0.75f, 0.75f}}};
    for (const Case& c : cases) {
        const Vector3 world = model.MultiplyPoint3x4(c.local);
        // A direction must not pick up the translation (5, 1, 0), hence MultiplyVector. With scale
        // 1 the normal keeps unit length, which makes the start 3 units off the surface and the
        // expected distance 3.
        const Vector3 normal = model.MultiplyVector({0, 0, -1});
        const Ray ray(world + normal * 3.0f, -normal);
        const auto hit = RaycastMesh(ray, *quad, model);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->uv.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit->uv.y, c.uv.y, 1e-4f);
        EXPECT_NEAR(hit->distance, 3.0f, 1e-4f);
        EXPECT_TRUE(ApproxEqual(hit->point, world, 1e-4f));
    }
    // The half width is 1, so 1.2 passes the edge by 0.2.
    const Vector3 beside = model.MultiplyPoint3x4({1.2f, 0, 0});
    EXPECT_FALSE(RaycastMesh(Ray(beside + Vector3(-3, 0, 0), {1, 0, 0}), *quad, model).has_value());
    // Behind the ray's origin does not count; beyond the distance limit neither.
    const Vector3 centre = model.MultiplyPoint3x4({0, 0, 0});
    EXPECT_FALSE(RaycastMesh(Ray(centre + Vector3(-3, 0, 0), {-1, 0, 0}), *quad, model).has_value());
    // The surface is 3 units away and the limit is 2.
    EXPECT_FALSE(RaycastMesh(Ray(centre + Vector3(-3, 0, 0), {1, 0, 0}), *quad, model, 2.0f).has_value());
}

TEST(BrushTest, HardnessPaintsFullInsideAndFadesToTheRim)
{
    struct Case {
        float hardness;
        uint8_t atHalfRadius;  // alpha 5 pixels off a radius-10 dab
        bool fullAtHalf;
    } cases[] = {{1.0f, 255, true}, {0.6f, 255, true}, {0.0f, 128, false}};
    for (const Case& c : cases) {
        PaintTexture t(64, 64);
        Brush brush;
        brush.radius = 10;
        brush.hardness = c.hardness;
        PaintDab(t, {32, 32}, brush);
        EXPECT_GE(Alpha(t, 32, 32), 245) << c.hardness;  // pixel centres lie half a pixel off
        // Pixel 43 has its centre at 43.5, 11.5 from the dab's centre and so beyond radius 10 even
        // with a softened rim.
        EXPECT_EQ(Alpha(t, 32 + 11, 32), 0) << c.hardness;
        if (c.fullAtHalf) {
            // The centre of pixel 36 is about 4.5 away. Hardness 0.6 keeps full alpha out to 6
            // pixels, so both hard cases must read 255 here.
            EXPECT_EQ(Alpha(t, 32 + 4, 32), 255) << c.hardness;
        } else {
            // At hardness 0 the fade begins at the centre. The wide bounds ask for partial alpha
            // without fixing the shape of the falloff.
            EXPECT_GT(Alpha(t, 32 + 4, 32), 60) << c.hardness;
            EXPECT_LT(Alpha(t, 32 + 4, 32), 230) << c.hardness;
        }
    }
    // A hard dab covers about pi r^2 pixels.
    PaintTexture t(64, 64);
    Brush hard;
    hard.radius = 10;
    hard.hardness = 1;
    PaintDab(t, {32, 32}, hard);
    // pi * 10 * 10 is about 314; the tolerance of 12 leaves room for pixels the rim only partly
    // covers.
    EXPECT_NEAR(static_cast<double>(CountAlphaAtLeast(t, 1)), 314.0, 12.0);
}

TEST(BrushTest, EraseReturnsToTheClearColourAndTheCounterSeesEachChannel)
{
    // The shapes are spaced so that none overlap: with radius 4 the line spans x 1 to 29 and the
    // dabs 46 to 54, 76 to 84 and 91 to 99. The counts below can therefore simply be added.
    PaintTexture t(100, 20);
    Brush brush;
    brush.radius = 4;
    brush.hardness = 1;
    brush.color = Color(1, 0, 0, 1);
    PaintLine(t, {5, 10}, {25, 10}, brush);
    brush.color = Color(0, 1, 0, 1);
    PaintDab(t, {50, 10}, brush);
    brush.color = Color(0, 0, 1, 1);
    PaintDab(t, {80, 10}, brush);
    brush.color = Color(1, 1, 1, 1);
    PaintDab(t, {95, 10}, brush);

    const ChannelCounts before = CountChannels(t);
    EXPECT_GT(before.red, 2 * before.green);  // a line is longer than a dab
    // A radius 4 dab covers about 50 pixels, so 40 is a loose lower bound.
    EXPECT_GT(before.green, 40u);
    EXPECT_EQ(before.green, before.blue);
    // The white dab has the same shape as the green one, so the second before.green stands for its
    // pixels.
    EXPECT_EQ(before.painted, before.red + before.green + before.blue + before.green);  // white: no channel

    Brush eraser;
    eraser.mode = BrushMode::Erase;
    // Radius 8 at x 50 reaches from 42 to 58, which takes in the whole green dab and stays clear
    // of red and blue.
    eraser.radius = 8;
    eraser.hardness = 1;
    PaintDab(t, {50, 10}, eraser);
    const ChannelCounts after = CountChannels(t);
    EXPECT_EQ(after.green, 0u);
    EXPECT_EQ(after.red, before.red);
    EXPECT_EQ(after.blue, before.blue);
    // Erased pixels are the clear colour again, byte for byte.
    const uint8_t* p = t.Pixels() + (10 * 100 + 50) * 4;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[3], 0);
}

TEST(PaintTextureTest, UploadsOncePerChangeAndRefusesBadSizes)
{
    PaintTexture t(16, 16);
    const uint64_t version = t.GetTexture()->Version();
    // A new texture has no change pending, so Upload has nothing to do and says so.
    EXPECT_FALSE(t.Upload());
    Brush brush;
    PaintDab(t, {4, 4}, brush);
    PaintDab(t, {12, 12}, brush);
    // Two dabs leave the version alone, and the one Upload that follows carries both. An upload
    // for each dab would raise the version by more than 1.
    EXPECT_EQ(t.GetTexture()->Version(), version);
    EXPECT_TRUE(t.Upload());
    EXPECT_EQ(t.GetTexture()->Version(), version + 1);
    EXPECT_FALSE(t.Upload());
    // A zero side, a negative one and one that is too large. The first element names the pair type
    // for the whole list.
    for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {4097, 4}}) {
        EXPECT_THROW(PaintTexture(w, h), std::invalid_argument) << w << "x" << h;
    }
}

TEST(PaintTextureTest, PngRoundTripAndResize)
{
    PaintTexture t(40, 30);
    Brush brush;
    brush.color = Color(0, 0, 1, 1);
    PaintLine(t, {3, 3}, {36, 26}, brush);
    const std::vector<uint8_t> png = t.EncodePng();
    ASSERT_FALSE(png.empty());

    PaintTexture back(40, 30);
    std::string error;
    ASSERT_TRUE(back.LoadPng(png, false, error)) << error;
    // The comparison covers all four channels, so the soft edge of the stroke has to survive
    // exactly as well.
    EXPECT_EQ(std::memcmp(back.Pixels(), t.Pixels(), 40 * 30 * 4), 0);
    EXPECT_EQ(back.EncodePng(), png);
    // Encoding again reuses the bytes only while nothing changed.
    EXPECT_EQ(t.EncodePng(), png);
    PaintDab(t, {20, 5}, brush);
    EXPECT_NE(t.EncodePng(), png);
    // Upload settles the pending texture change, but the encoder must still notice the Clear that
    // follows and not hand out its earlier bytes.
    t.Upload();
    const std::vector<uint8_t> painted = t.EncodePng();
    t.Clear();
    EXPECT_NE(t.EncodePng(), painted);

    // Another size: refused unless resizing is allowed, then scaled (the stroke stays blue).
    PaintTexture other(80, 60);
    // The 40 x 30 picture does not fit 80 x 60. With the second argument false the load fails,
    // gives its reason and paints nothing.
    EXPECT_FALSE(other.LoadPng(png, false, error));
    EXPECT_NE(error.find("differs"), std::string::npos) << error;
    EXPECT_EQ(CountChannels(other).painted, 0u);
    ASSERT_TRUE(other.LoadPng(png, true, error)) << error;
    EXPECT_GT(CountChannels(other).blue, 3 * CountChannels(t).blue);
    EXPECT_EQ(CountChannels(other).red, 0u);
}

TEST(PaintTextureTest, ADrawingIsStoredTheRightWayUpAfterAScreenshotWasWritten)
{
    // The screenshot writers flip the writer's rows for GL and leave it so; a stroke near the top of
    // a page must come back near the top, not mirrored to the bottom with the same pixel count.
    PaintTexture t(16, 24);
    Brush brush;
    brush.color = Color(1, 0, 0, 1);
    brush.radius = 2;
    PaintLine(t, {3, 3}, {12, 3}, brush);
    // The flag is global to stb_image_write, so it goes back to 0 after encoding, before other
    // tests write images.
    stbi_flip_vertically_on_write(1);
    const std::vector<uint8_t> png = t.EncodePng();
    stbi_flip_vertically_on_write(0);
    PaintTexture back(16, 24);
    std::string error;
    ASSERT_TRUE(back.LoadPng(png, false, error)) << error;
    EXPECT_EQ(std::memcmp(back.Pixels(), t.Pixels(), 16 * 24 * 4), 0);
}

// Declared ahead of the test that calls it; the definition follows below.
std::vector<uint8_t> WithIhdrSize(std::vector<uint8_t> png, uint32_t w, uint32_t h);

TEST(PaintTextureTest, HostileDrawingsAreRefusedAndLeaveThePixelsAsTheyWere)
{
    PaintTexture source(8, 8);
    PaintDab(source, {4, 4}, Brush{});
    const std::vector<uint8_t> png = source.EncodePng();
    // Half the file still begins with a whole signature, so it must fail at a later check than the
    // empty input.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> badCrc = png;
    // Byte 20 is the top byte of the big-endian height, which turns 8 into 1073741832. The
    // expected reason is still the checksum, so that check has to come before the size limits.
    badCrc[20] ^= 0x40;  // inside IHDR
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "signature"},
        {"truncated", truncated, "refused"},
        {"bad checksum", badCrc, "checksum"},
        {"oversize", WithIhdrSize(png, 5000, 8), "outside the limits"},
        {"zero side", WithIhdrSize(png, 0, 8), "outside the limits"},
        {"header lies about the size", WithIhdrSize(png, 16, 16), "refused"},
    };
    // The target is painted first, so the comparison would also notice a load that cleared it.
    // Resizing is allowed, which keeps a mere difference in size from being the cause of a
    // refusal.
    for (const auto& c : cases) {
        PaintTexture target(8, 8);
        Brush green;
        green.color = Color(0, 1, 0, 1);
        PaintDab(target, {2, 2}, green);
        std::vector<uint8_t> before(target.Pixels(), target.Pixels() + 8 * 8 * 4);
        std::string error;
        EXPECT_FALSE(target.LoadPng(c.bytes, true, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(std::memcmp(before.data(), target.Pixels(), before.size()), 0) << c.name;
    }
}

// Rewrites the IHDR size and its CRC, so only the size is wrong.
std::vector<uint8_t> WithIhdrSize(std::vector<uint8_t> png, uint32_t w, uint32_t h)
{
    // PNG stores numbers with the high byte first: 5000 is 0x1388 and is written as 00 00 13 88.
    auto put = [&](size_t at, uint32_t v) {
        png[at] = static_cast<uint8_t>(v >> 24);
        png[at + 1] = static_cast<uint8_t>(v >> 16);
        png[at + 2] = static_cast<uint8_t>(v >> 8);
        png[at + 3] = static_cast<uint8_t>(v);
    };
    // The 8 byte signature, the chunk length and the type take 16 bytes, so the width is at 16 and
    // the height at 20. The array must already hold a complete IHDR as its first chunk.
    put(16, w);
    put(20, h);
    uint32_t crc = 0xffffffffu;
    // The CRC covers the 4 byte type and the 13 data bytes, 12 to 28, but not the length; it is
    // stored right after them at 29.
    for (size_t i = 12; i < 12 + 17; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1u) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    put(29, crc ^ 0xffffffffu);
    return png;
}

class PaintableTest : public Testing::TestWorld {};

TEST_F(PaintableTest, TheScreenPainterStrokesTheNearestEnabledSurfaceUnderTheFinger)
{
    SceneObject& cameraObject = CreateObject("Camera");
    cameraObject.GetTransform().localPosition = {0, 0, -5};
    Camera& camera = cameraObject.AddComponent<Camera>();

    // A 2 x 2 quad with a 64 x 64 texture gives 32 pixels per world unit.
    auto makeSurface = [&](const char* name, float z) -> Paintable& {
        SceneObject& object = CreateObject(name);
        object.GetTransform().localPosition = {0, 0, z};
        object.AddComponent<MeshRenderer>().mesh = Mesh::Quad(Vector2(2, 2));
        Paintable& paintable = object.AddComponent<Paintable>();
        paintable.width = 64;
        paintable.height = 64;
        return paintable;
    };
    Paintable& front = makeSurface("Front", 0);
    // One unit behind the front as seen from the camera at z -5, so the same ray passes through
    // both.
    Paintable& back = makeSurface("Back", 1);

    ScreenPainter painter;
    painter.camera = &camera;
    painter.brush.radius = 2;
    const Vector2 centre(camera.WorldToScreenPoint({0, 0, 0}).x, camera.WorldToScreenPoint({0, 0, 0}).y);
    const Vector2 right(camera.WorldToScreenPoint({0.5f, 0, 0}).x, centre.y);
    painter.AddFinger(0, centre, 1, false);
    EXPECT_GT(painter.Paint(), 0u);
    // The same finger id lets this position be joined to the previous one.
    painter.AddFinger(0, right, 1, true);
    painter.Paint();
    // A continuous stroke from uv 0.5 to 0.75 across the front surface only.
    EXPECT_GT(Alpha(front.Texture(), 32, 32), 200);
    // The stroke's ends are at pixels 32 and 48 (0.5 units * 32 = 16). With radius 2 separate dabs
    // there would leave 40 and 44 empty, so these two show the line between.
    EXPECT_GT(Alpha(front.Texture(), 40, 32), 200);
    EXPECT_GT(Alpha(front.Texture(), 44, 32), 200);
    EXPECT_EQ(CountChannels(back.Texture()).painted, 0u);
    // The front's material now shows the paint texture.
    EXPECT_EQ(front.TargetRenderer()->material().MainTexture(), front.Texture().GetTexture());

    // Switched off, the front takes no paint and the one behind it does.
    front.SetEnabled(false);
    painter.AddFinger(1, centre, 1, true);
    painter.Paint();
    EXPECT_GT(CountChannels(back.Texture()).painted, 0u);
    // Off the surfaces nothing is painted.
    painter.AddFinger(2, {1, 1}, 1, true);
    // The 0 also shows that positions from earlier calls are not painted a second time.
    EXPECT_EQ(painter.Paint(), 0u);
}

} // namespace
} // namespace Trovask::Engine
