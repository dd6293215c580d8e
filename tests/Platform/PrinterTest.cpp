// The printer service: the page of a sheet in printer pixels, the file
// printer TVO_PRINT_FILE names (an A4 page at 300 x 300, each page
// replacing the file as a PNG that carries its resolution), and the back
// ends' choice: the headless one never prints without the file printer.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <fstream>

#include "Platform/Backend.h"
#include "Platform/Printer.h"
#include "Support/PngRead.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolders.h"

namespace PrinterTestFile {

using Platform::PageGeometry;

// The file printer's page: A4 at 300 pixels an inch, all of it printable.
const PageGeometry kA4At300{300, 300, 2480, 3508, 0, 0, 2480, 3508};

// A page of the geometry, white but for its first pixel, of the colour.
std::vector<uint8_t> PageOf(const PageGeometry& page, uint8_t red)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(page.width) * page.height * 3, 0xFF);
    rgb[0] = red;
    return rgb;
}

using TestSupport::ScopedEnv;

TEST(PrinterTest, ASheetBecomesItsPageInPrinterPixels)
{
    EXPECT_EQ(Platform::A4Geometry(300, 300), kA4At300);
    // US letter at 600 x 300 with quarter-inch margins, a wider bottom one.
    EXPECT_EQ(Platform::GeometryOfSheet(600, 300, 21590, 27940, 635, 635, 635, 1270),
              (PageGeometry{600, 300, 5100, 3300, 150, 75, 4800, 3075}));
}

struct ComposedCase {
    const char* name;
    int dpiX, dpiY;  // the printer's
    int composedX, composedY;  // the page's
};

TEST(PrinterTest, APageIsComposedAtThePrintersResolutionUpTo300PixelsAnInch)
{
    // A4 with margins of a quarter and a half inch, in hundredths of a mm.
    const int sheet[6] = {21000, 29700, 635, 635, 1270, 1270};
    for (const ComposedCase& c : {ComposedCase{"coarse", 150, 150, 150, 150}, ComposedCase{"at the bound", 300, 300, 300, 300},
                                  ComposedCase{"1200", 1200, 1200, 300, 300}, ComposedCase{"600 x 300", 600, 300, 300, 300},
                                  ComposedCase{"200 x 400", 200, 400, 200, 300}}) {
        SCOPED_TRACE(c.name);
        const PageGeometry page = Platform::ComposedPageOfSheet(c.dpiX, c.dpiY, sheet[0], sheet[1], sheet[2], sheet[3],
                                                                sheet[4], sheet[5]);
        EXPECT_EQ(page, Platform::GeometryOfSheet(c.composedX, c.composedY, sheet[0], sheet[1], sheet[2], sheet[3],
                                                  sheet[4], sheet[5]));
    }
    // 2,480 x 3,508 RGB: 26 MB.
    EXPECT_EQ(Platform::PageBytes(Platform::A4Geometry(300, 300)), size_t{2480} * 3508 * 3);
}

TEST(PrinterTest, ASheetTooLargeForTheBoundIsComposedCoarserInBothDirections)
{
    // A0 (841 x 1,189 mm) would take 418 MB at 300 x 300 and 93 MB at
    // 200 x 100: both resolutions go down by one factor.
    for (const auto& [dpiX, dpiY] : {std::pair{300, 300}, {200, 100}}) {
        SCOPED_TRACE(dpiX);
        const PageGeometry page = Platform::ComposedPageOfSheet(dpiX, dpiY, 84100, 118900, 500, 500, 500, 500);
        // Within the bound, and not much coarser than it needs.
        EXPECT_LE(Platform::PageBytes(page), Platform::kMaxPageBytes);
        EXPECT_GE(Platform::PageBytes(page), Platform::kMaxPageBytes / 10 * 9);
        EXPECT_NEAR(page.dpiX, page.dpiY * dpiX / dpiY, 1);
        EXPECT_EQ(page, Platform::GeometryOfSheet(page.dpiX, page.dpiY, 84100, 118900, 500, 500, 500, 500));
    }
}

TEST(PrinterTest, NoPrinterRefusesEveryPage)
{
    auto printer = Platform::CreateNoPrinter();
    PageGeometry page;
    std::string error;
    EXPECT_FALSE(printer->GetPage(page, error));
    EXPECT_EQ(error, Platform::kNoPrinterReason);
    EXPECT_FALSE(printer->PrintPage("t", Platform::A4Geometry(10, 10), PageOf(Platform::A4Geometry(10, 10), 0), error));
}

TEST(PrinterTest, TheFilePrinterWritesEachPageOverTheLast)
{
    TestSupport::TempFolders folders;
    const auto file = folders.Root() / "page.png";
    auto printer = Platform::CreateFilePrinter(file);
    PageGeometry page;
    std::string error;
    ASSERT_TRUE(printer->GetPage(page, error));
    EXPECT_EQ(page, kA4At300);
    // A small page keeps the test quick; the printer writes what it is given.
    page = Platform::A4Geometry(20, 20);
    for (uint8_t red : {0x10, 0x80}) {
        ASSERT_TRUE(printer->PrintPage("Photo", page, PageOf(page, red), error)) << error;
        int w = 0, h = 0;
        const std::vector<uint8_t> rgb = TestSupport::ReadPngRgb(file, w, h);
        EXPECT_EQ(w, page.width);
        EXPECT_EQ(h, page.height);
        ASSERT_FALSE(rgb.empty());
        EXPECT_EQ(rgb[0], red);
        EXPECT_EQ(rgb[3], 0xFF);
    }
    png_uint_32 x = 0, y = 0;
    TestSupport::ReadPngResolution(file, x, y);
    EXPECT_EQ(x, 787u);  // 20 pixels per inch
    EXPECT_EQ(y, 787u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(PrinterTest, AFileThatCannotBeWrittenIsARefusalWithItsReason)
{
    TestSupport::TempFolders folders;
    auto printer = Platform::CreateFilePrinter(folders.Root() / "no-such-folder" / "page.png");
    const PageGeometry page = Platform::A4Geometry(10, 10);
    std::string error;
    EXPECT_FALSE(printer->PrintPage("Photo", page, PageOf(page, 0), error));
    EXPECT_NE(error.find("page.png"), std::string::npos) << error;
}

TEST(PrinterTest, APageOfTheWrongSizeIsNotEncoded)
{
    const PageGeometry page = Platform::A4Geometry(10, 10);
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_FALSE(Platform::EncodePagePng(page, std::vector<uint8_t>(5), png, error));
    EXPECT_TRUE(png.empty());
    PageGeometry none;
    EXPECT_FALSE(Platform::EncodePagePng(none, {}, png, error));
}

TEST(PrinterTest, TheHeadlessBackEndPrintsOnlyToThePrintFile)
{
    TestSupport::TempFolders folders;
    const ScopedEnv backend("TVO_BACKEND", "headless");
    const ScopedEnv data("TVO_DATA", (folders.Root() / "data").string());
    PageGeometry page;
    std::string error;
    {
        unsetenv("TVO_PRINT_FILE");
        auto platform = Platform::CreateBackendFromEnvironment("tavrin", error);
        ASSERT_NE(platform, nullptr) << error;
        EXPECT_FALSE(platform->GetPrinter().GetPage(page, error));
    }
    const ScopedEnv file("TVO_PRINT_FILE", (folders.Root() / "page.png").string());
    auto platform = Platform::CreateBackendFromEnvironment("tavrin", error);
    ASSERT_NE(platform, nullptr) << error;
    ASSERT_TRUE(platform->GetPrinter().GetPage(page, error));
    EXPECT_EQ(page, kA4At300);
}

} // namespace PrinterTestFile
