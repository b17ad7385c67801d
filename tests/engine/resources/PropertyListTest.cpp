/*
 * Parses small property lists from text, and one from a file, then reads them through PlistValue
 * lookups. Parsing yields an optional: unusable text or a missing file gives no value, while a
 * lookup that fails inside a parsed tree gives null or the caller's fallback. The later tests fix
 * the edges: whitespace, nesting depth and numbers outside the integer range.
 */
#include "engine/resources/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/resources/FileUtils.h"

using engine::PlistValue;
using engine::PropertyList;

namespace {

// Supplies the XML header and the plist root, so a test states just the value inside. Tests of
// malformed text bypass it.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

}  // namespace

TEST(PropertyList, ReadsEveryValueKind) {
    auto root = PropertyList::parse(wrap(R"(<dict>
        <key>name</key><string>spark</string>
        <key>count</key><integer>-12</integer>
        <key>duration</key><real>0.25</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
        <key>nested</key><dict><key>inner</key><real>3.5</real></dict>
    </dict>)"));
    ASSERT_TRUE(root.has_value());
    const PlistValue& dict = *root;
    ASSERT_TRUE(dict.isDict());
    EXPECT_EQ(dict["name"].asString(), "spark");
    EXPECT_EQ(dict["count"].asInteger(), -12);
    EXPECT_DOUBLE_EQ(dict["duration"].asDouble(), 0.25);
    EXPECT_TRUE(dict["on"].asBool());
    // The fallback is true, so a false result proves the element was read and not merely
    // defaulted.
    EXPECT_FALSE(dict["off"].asBool(true));
    const auto& list = dict["list"].asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInteger(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_TRUE(list[2].isDict());
    EXPECT_DOUBLE_EQ(dict["nested"]["inner"].asDouble(), 3.5);
}

TEST(PropertyList, MissingKeysAndWrongKindsGiveTheFallback) {
    auto root =
        PropertyList::parse(wrap("<dict><key>text</key><string>abc</string>"
                                 "<key>number</key><string>-1</string></dict>"));
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE((*root)["absent"].isNull());
    // Indexing a null value gives null again, so a chain of lookups needs no check at each level.
    EXPECT_TRUE((*root)["absent"]["deeper"].isNull());
    // The text "abc" holds no number, so the fallback 7 comes back, whereas "-1" below converts.
    EXPECT_EQ((*root)["text"].asInteger(7), 7);
    EXPECT_TRUE((*root)["text"].asArray().empty());
    // Packers write some numbers as strings.
    EXPECT_DOUBLE_EQ((*root)["number"].asDouble(), -1.0);
}

TEST(PropertyList, KeyWithoutValueMapsToNull) {
    // Key a is followed directly by key b, so the 2 must go to b and not slide back to a. Key c
    // ends the dict without a value and still counts as present.
    auto root =
        PropertyList::parse(wrap("<dict><key>a</key><key>b</key><integer>2</integer>"
                                 "<key>c</key></dict>"));
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(root->hasKey("a"));
    EXPECT_TRUE((*root)["a"].isNull());
    EXPECT_EQ((*root)["b"].asInteger(), 2);
    EXPECT_TRUE(root->hasKey("c"));
}

TEST(PropertyList, BadTextGivesNothing) {
    // The third text is cut off before its closing tags; the fourth is well formed but its root
    // holds no value.
    const std::string cases[] = {"", "not xml", "<plist><dict><key>a</key>", "<plist></plist>"};
    for (const std::string& text : cases) {
        EXPECT_FALSE(PropertyList::parse(text).has_value()) << text;
    }
}

TEST(PropertyList, ReadsAFileAlongTheSearchPathsAndNothingForAMissingOne) {
    engine::FileUtils::getInstance()->addSearchPath(FIXTURES_DIR);
    auto sheet = PropertyList::readFile("sheets/packed.plist");
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ((*sheet)["metadata"]["format"].asInteger(), 2);
    EXPECT_FALSE(PropertyList::readFile("sheets/absent.plist").has_value());
}

TEST(PropertyList, KeepsStringsOfWhitespaceOnly) {
    auto root = PropertyList::parse(wrap(R"(<dict>
        <key>space</key><string> </string>
        <key>lines</key><string>
	</string>
        <key>empty</key><string></string>
        <key>list</key><array> <string>	</string> </array>
    </dict>)"));
    ASSERT_TRUE(root.has_value());
    // The fallback "none" separates a string that is present but blank from one that was lost. The
    // spaces around the string inside the array are layout and must not become elements, hence the
    // size of 1.
    EXPECT_EQ((*root)["space"].asString("none"), " ");
    EXPECT_EQ((*root)["lines"].asString("none"), "\n\t");
    EXPECT_EQ((*root)["empty"].asString("none"), "");
    ASSERT_EQ((*root)["list"].asArray().size(), 1u);
    EXPECT_EQ((*root)["list"].asArray()[0].asString("none"), "\t");
}

TEST(PropertyList, NestingPastTheLimitIsRefusedWithoutExhaustingTheStack) {
    // Builds depth arrays inside one another; the plist root is not counted. 256 levels parse and
    // 257 do not, and 50000 must be refused by the same limit before recursion can use up the
    // stack.
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += "<array>";
        }
        for (int i = 0; i < depth; ++i) {
            text += "</array>";
        }
        return wrap(text);
    };
    EXPECT_TRUE(PropertyList::parse(nested(256)).has_value());
    EXPECT_FALSE(PropertyList::parse(nested(257)).has_value());
    EXPECT_FALSE(PropertyList::parse(nested(50000)).has_value());
}

TEST(PropertyList, RealsBeyondTheIntegerRangeReadAsItsEnds) {
    auto root = PropertyList::parse(wrap(R"(<dict>
        <key>huge</key><real>1e999</real>
        <key>low</key><real>-1e300</real>
        <key>text</key><string>1e30</string>
        <key>nan</key><real>nan</real>
        <key>plain</key><real>-2.75</real>
    </dict>)"));
    ASSERT_TRUE(root.has_value());
    // 1e999 is beyond even a double, and 1e30 arrives as a string, yet both clamp to INT64_MAX.
    // NaN has no nearest end, so it takes the fallback 7, and -2.75 is cut toward zero to -2.
    EXPECT_EQ((*root)["huge"].asInteger(), INT64_MAX);
    EXPECT_EQ((*root)["low"].asInteger(), INT64_MIN);
    EXPECT_EQ((*root)["text"].asInteger(), INT64_MAX);
    EXPECT_EQ((*root)["nan"].asInteger(7), 7);
    EXPECT_EQ((*root)["plain"].asInteger(), -2);
}
