#include "engine/resources/ImageSizeProbe.h"

#include <gtest/gtest.h>

#include "engine/resources/FileUtils.h"

using engine::ImageSizeProbe;

TEST(ImageSizeProbe, ReadsTheSizeFromPngAndJpegHeaders) {
    engine::FileUtils::getInstance()->addSearchPath(FIXTURES_DIR);
    struct Case {
        const char* file;
        int width;
        int height;
    };
    // The JPEG fixture puts a comment and a Huffman table (whose marker sits inside the frame
    // marker range) before its frame header.
    const Case cases[] = {{"images/tiny.png", 37, 21}, {"images/tiny.jpg", 53, 19}};
    for (const Case& c : cases) {
        auto size = ImageSizeProbe::fromFile(c.file);
        ASSERT_TRUE(size.has_value()) << c.file;
        EXPECT_EQ(size->width, c.width) << c.file;
        EXPECT_EQ(size->height, c.height) << c.file;
    }
}

TEST(ImageSizeProbe, RejectsMissingTruncatedAndForeignFiles) {
    auto files = engine::FileUtils::getInstance();
    files->addSearchPath(FIXTURES_DIR);
    EXPECT_FALSE(ImageSizeProbe::fromFile("images/absent.png").has_value());

    const std::string png = files->getStringFromFile("images/tiny.png");
    const std::string jpeg = files->getStringFromFile("images/tiny.jpg");
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    const std::string cases[] = {
        "",
        "GIF89a........................",
        png.substr(0, 20),                           // cut inside the width
        jpeg.substr(0, 40),                          // cut before the frame header
        std::string("\xFF\xD8\xFF\xDA\x00\x02", 6),  // scan data before any frame header
        std::string("\xFF\xD8\xFF\xE0\x00\x00", 6),  // a length below its own two bytes
    };
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(ImageSizeProbe::fromBytes(bytes).has_value()) << bytes.size();
    }
}
