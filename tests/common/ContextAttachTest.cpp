#include "Common/Grafik/ContextDescriptor.h"

#include "Common/Grafik/GFXPage.h"
#include "Common/Grafik/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Osk::Graphic::ContextDescriptor;
using Osk::Graphic::GFXPage;

TEST(ContextAttach, AContextOnAnImageDrawsIntoItsPixels)
{
    Image image(8, 4, 32, 0, 0);
    ContextDescriptor context(&image, nullptr);
    EXPECT_EQ(context.ColorDepth(), 32);
    EXPECT_EQ(context.ImageFormat(), X8R8G8B8);
    EXPECT_EQ(context.Data(), image.Data());
    context.PutPixel(7, 3, 0x123456);
    EXPECT_EQ(image.Data()[3 * 32 + 7 * 4 + 2], 0x12);

    ContextDescriptor view(&image, 2, 1, 3, 2, nullptr);
    EXPECT_EQ(view.Width(), 3);
    EXPECT_EQ(view.ClipRight(), 2);
    view.PutPixel(0, 0, 0xABCDEF);
    view.PutPixel(3, 0, 0xFFFFFF);
    EXPECT_EQ(context.GetPixel(2, 1), 0xABCDEFu);
    EXPECT_EQ(context.GetPixel(5, 1), 0u);

    EXPECT_FALSE(context.AttachImage(nullptr, nullptr));
    EXPECT_EQ(context.Data(), image.Data());
}

// A page whose pixels the test provides.
class MemoryPage : public GFXPage {
public:
    MemoryPage(int width, int height, uint8_t depth)
    {
        Init(nullptr, width, height, depth);
        pixels_.resize(size_t(LineOffset()) * size_t(height));
        data_ = pixels_.data();
    }
    ~MemoryPage() override { data_ = nullptr; }

private:
    std::vector<uint8_t> pixels_;
};

TEST(ContextAttach, AContextOnAPageTakesItsClipAndView)
{
    MemoryPage page(16, 8, 8);
    page.SetClipRect(2, 1, 12, 6);
    ContextDescriptor context(&page, nullptr);
    EXPECT_EQ(context.ColorDepth(), 8);
    EXPECT_EQ(context.ClipLeft(), 2);
    EXPECT_EQ(context.ClipBottom(), 6);
    EXPECT_EQ(context.LineOffset(), page.LineOffset());

    page.SetViewOffset(4, 2);
    ASSERT_TRUE(context.AttachPage(&page, nullptr));
    EXPECT_EQ(context.Width(), 12);
    EXPECT_EQ(context.Height(), 6);
    EXPECT_EQ(context.ClipLeft(), 0);
    EXPECT_EQ(context.ClipTop(), 0);
    EXPECT_EQ(context.ClipRight(), 8);
    EXPECT_EQ(context.ClipBottom(), 4);
    context.PutDirectPixel(0, 0, 9);
    EXPECT_EQ(page.Data()[2 * page.LineOffset() + 4], 9);
    EXPECT_FALSE(context.AttachPage(nullptr, nullptr));
}

}  // namespace
