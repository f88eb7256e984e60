/*
 * Feeds LoadImageFile real files from a temporary folder that is made anew for each test. SetUp
 * writes a tiny PNG with known pixels and a text file posing as one; the first test reads the PNG
 * through three spellings of its address, the second expects an error for each address in its
 * list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/net/ImageFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

namespace fs = std::filesystem;

class ImageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qor-image-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Four RGBA pixels, row by row: red, green, half-transparent blue, and a dark one with alpha
    // 0.
    const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 10, 20, 30, 0};
    // The space in the name forces the file addresses below to be unescaped from %20, while the
    // bare path is used as it is.
    png = dir / "pista bozza.png";
    // The last argument is the row stride: 2 pixels of 4 bytes make 8.
    ASSERT_NE(stbi_write_png(png.c_str(), 2, 2, 4, px, 8), 0);
    // The unnamed stream closes at the end of the statement, so the text is on disk before a test
    // reads it.
    std::ofstream(dir / "text.png") << "not an image";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, png;
};

TEST_F(ImageFile, ReadsALocalPngByFileAddressOrPath) {
  const std::string escaped = "file://" + (dir / "pista%20bozza.png").string();
  for (const std::string& address : {escaped, "file://localhost" + (dir / "pista%20bozza.png").string(), png.string()}) {
    auto img = engine::LoadImageFile(address);
    ASSERT_TRUE(img) << address << ": " << img.error();
    EXPECT_EQ(img->width, 2);
    EXPECT_EQ(img->height, 2);
    ASSERT_EQ(img->rgba.size(), 16u);
    EXPECT_EQ(img->rgba[0], 255);  // top-left red, rows top to bottom
    // Byte 5 is pixel 1's green (4 + 1), 11 is pixel 2's alpha (8 + 3), and 15 is pixel 3's alpha.
    EXPECT_EQ(img->rgba[5], 255);
    EXPECT_EQ(img->rgba[11], 128);
    EXPECT_EQ(img->rgba[15], 0);
  }
}

TEST_F(ImageFile, RefusesWhatIsNotAPlainLocalImage) {
  const std::string cases[] = {
      "https://127.0.0.1/x.png",                    // no network for images
      "http://127.0.0.1/x.png",
      "file://otherhost" + png.string(),            // remote file share
      "file:" + png.string(),                        // not file://
      "file://" + (dir / "missing.png").string(),
      "file://" + dir.string(),                      // a folder
      "/dev/zero",                                   // a device: never read
      "file://" + (dir / "text.png").string(),       // not an image
      "file://" + (dir / "bad%2").string(),
      "",
  };
  for (const std::string& address : cases) {
    auto img = engine::LoadImageFile(address);
    EXPECT_FALSE(img) << address;
    EXPECT_NE(img.error().find("image:"), std::string::npos) << img.error();
  }
}

}  // namespace
