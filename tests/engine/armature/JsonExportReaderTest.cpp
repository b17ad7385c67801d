/*
 * Feeds export texts to a JsonExportReader and checks what comes back: a filled armature when the
 * text keeps the layout, an empty optional when it does not. The second argument of read is the
 * armature name the caller expects, and the text's own name has to match it. Optional keys fall
 * back to defaults, while a key that is present with the wrong type or range refuses the whole
 * text. The extension check needs no text at all, only a path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/JsonExportReader.h"

namespace {

using engine::JsonExportReader;

// The name alone makes a readable armature; the rest of the data then holds 60 frames per second,
// a default Rect and empty lists.
TEST(JsonExportReaderTest, LeftOutKeysTakeTheirDefaults) {
    const auto data = JsonExportReader().read(R"({"name": "plain"})", "plain");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->frameRate, 60.0f);
    EXPECT_EQ(data->bounds, engine::Rect());
    EXPECT_TRUE(data->bones.empty());
    EXPECT_TRUE(data->movements.empty());
}

TEST(JsonExportReaderTest, AHugeFrameRateReadsAsTheHighestAccepted) {
    // 3.4e38 still fits a float while 1e300 does not, so the limit has to hold on both sides of
    // the float range.
    for (const char* rate : {"1e30", "1e12", "3.4e38", "1e300"}) {
        const auto data = JsonExportReader().read(
            std::string(R"({"name": "fast", "frameRate": )") + rate + "}", "fast");
        ASSERT_TRUE(data.has_value()) << rate;
        EXPECT_EQ(data->frameRate, JsonExportReader::kMaxFrameRate) << rate;
    }
    // A rate below the limit comes through unchanged, which shows that the clamp touches only what
    // exceeds it.
    const auto normal = JsonExportReader().read(R"({"name": "n", "frameRate": 999})", "n");
    ASSERT_TRUE(normal.has_value());
    EXPECT_EQ(normal->frameRate, 999.0f);
}

TEST(JsonExportReaderTest, DeepNestingIsRejectedWithoutExhaustingTheStack) {
    const std::string deep = R"({"name": "deep", "extra": )" + std::string(200000, '[');
    // The 200000 brackets are never closed, so this text is incomplete and refused. Closed below,
    // the same depth is accepted, because it sits under a key the reader has no use for.
    EXPECT_FALSE(JsonExportReader().read(deep, "deep").has_value());
    const std::string closed = deep + std::string(200000, ']') + "}";
    EXPECT_TRUE(JsonExportReader().read(closed, "deep").has_value());
}

TEST(JsonExportReaderTest, ReadsMovementsInExportOrder) {
    const auto data = JsonExportReader().read(R"({"name": "m", "frameRate": 30, "movements": [
        {"name": "b", "frames": 15, "loop": true, "extra": [1, 2]},
        {"name": "a", "frames": 0, "bounds": {"x": 1, "y": 2, "width": 3, "height": 4}},
        {"name": "b", "frames": 3}]})",
                                              "m");
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->movements.size(), 3u);
    EXPECT_TRUE(data->movements[0].loop);
    EXPECT_FALSE(data->movements[0].bounds.has_value());
    // 15 frames at 30 frames per second last 0.5 seconds.
    EXPECT_DOUBLE_EQ(data->durationOf(data->movements[0]), 0.5);
    EXPECT_FALSE(data->movements[1].loop);
    EXPECT_EQ(data->movements[1].bounds, engine::Rect(1, 2, 3, 4));
    // Two movements are named "b", at 0 and 2; the look-up gives the first. An unknown name gives
    // -1.
    EXPECT_EQ(data->indexOfMovement("b"), 0);
    EXPECT_EQ(data->indexOfMovement("a"), 1);
    EXPECT_EQ(data->indexOfMovement("c"), -1);
}

TEST(JsonExportReaderTest, RejectsTextsThatBreakTheLayout) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", R"({"name": "x")"},
        {"empty", ""},
        {"root not an object", R"(["x"])"},
        {"no name", R"({"frameRate": 60})"},
        {"another armature's name", R"({"name": "y"})"},
        {"frame rate zero", R"({"name": "x", "frameRate": 0})"},
        {"frame rate text", R"({"name": "x", "frameRate": "60"})"},
        {"bounds not an object", R"({"name": "x", "bounds": [0, 0, 1, 1]})"},
        {"movements not a list", R"({"name": "x", "movements": {}})"},
        {"movement without frames", R"({"name": "x", "movements": [{"name": "a"}]})"},
        {"negative frames", R"({"name": "x", "movements": [{"name": "a", "frames": -1}]})"},
        {"fractional frames", R"({"name": "x", "movements": [{"name": "a", "frames": 1.5}]})"},
        {"loop not a bool",
         R"({"name": "x", "movements": [{"name": "a", "frames": 1, "loop": 1}]})"},
        {"movement without name", R"({"name": "x", "movements": [{"frames": 1}]})"},
        {"bone without name", R"({"name": "x", "bones": [{"colliders": []}]})"},
        {"colliders not a list", R"({"name": "x", "bones": [{"name": "b", "colliders": 1}]})"},
        {"vertex of three numbers",
         R"({"name": "x", "bones": [{"name": "b", "colliders": [[[1, 2, 3]]]}]})"},
        {"vertex as an object",
         R"({"name": "x", "bones": [{"name": "b", "colliders": [[{"x": 1, "y": 2}]]}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The expected name is "x", so texts naming their armature "x" fail for the reason in
        // their label and not for a name mismatch.
        EXPECT_FALSE(JsonExportReader().read(c.second, "x").has_value());
    }
}

TEST(JsonExportReaderTest, TakesFilesByTheirExtension) {
    const JsonExportReader reader;
    // The match is on the end of the path, is case-sensitive and includes the dot: a bare
    // ".ExportJson" passes, "ExportJson" does not.
    EXPECT_TRUE(reader.canRead("animation/ui/logo_ui.ExportJson"));
    EXPECT_TRUE(reader.canRead(".ExportJson"));
    EXPECT_FALSE(reader.canRead("animation/ui/logo_ui.exportjson"));
    EXPECT_FALSE(reader.canRead("animation/ui/logo_ui.json"));
    EXPECT_FALSE(reader.canRead("ExportJson"));
}

}  // namespace
