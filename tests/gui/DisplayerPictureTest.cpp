// What the drawing pass shows: the recorded boxes of a panel with a raised
// 3D border and a button with a thin border are painted into a picture, each
// clipped to the viewport in force, and the picture is read back pixel by
// pixel and written as "gui-panel.png" into the scratch folder to be looked at.
#include "DisplayerFixture.h"
#include "PngFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace guitest {
namespace {

class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, 0xFF000000u) {}

    // Replays the viewports and boxes of the recorded calls.
    void Paint(const std::vector<std::string>& lines)
    {
        int vx = 0, vy = 0, vw = width_, vh = height_;
        for (const std::string& line : lines) {
            int x = 0, y = 0, w = 0, h = 0;
            unsigned colour = 0;
            if (std::sscanf(line.c_str(), "SetViewport %d %d %d %d", &x, &y, &w, &h) == 4) {
                vx = x, vy = y, vw = w, vh = h;
            } else if (std::sscanf(line.c_str(), "RenderBox %d %d %d %d %x", &x, &y, &w, &h, &colour) == 5) {
                for (int py = std::max(y, vy); py < std::min(y + h, std::min(vy + vh, height_)); ++py) {
                    for (int px = std::max(x, vx); px < std::min(x + w, std::min(vx + vw, width_)); ++px) {
                        pixels_[size_t(py) * width_ + px] = colour;
                    }
                }
            }
        }
    }
    uint32_t At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

    void WritePng(const std::string& path) const
    {
        testsupport::PngPicture png;
        png.width = static_cast<uint32_t>(width_);
        png.height = static_cast<uint32_t>(height_);
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x) {
                const uint32_t c = At(x, y);
                row.push_back(static_cast<char>((c >> 16) & 0xFF));
                row.push_back(static_cast<char>((c >> 8) & 0xFF));
                row.push_back(static_cast<char>(c & 0xFF));
            }
            png.rows.push_back(row);
        }
        std::ofstream(path, std::ios::binary) << testsupport::EncodePng(png);
    }

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

TEST_F(DisplayerTest, PanelWithARaisedBorderAndAThinBorderedButtonReadsBack)
{
    GUIComponent* panel = Make(10, 10, 60, 40, 0x4);
    auto* button = new GUIComponent(5, 5, 20, 10, 0);
    button->SetColor(15, 0xFFC00000u, false);
    button->SetColor(21, 0xFF00C000u, false);
    button->ModifyEdge(0x2, 0);
    auto* cut = new GUIComponent(50, 30, 20, 20, 0);  // runs over the panel's client area
    cut->SetColor(15, 0xFF0000C0u, false);
    displayer.Add(panel);
    panel->Add(button);
    panel->Add(cut);
    displayer.DisplayAll();

    Picture picture(80, 60);
    picture.Paint(renderer.lines);
    if (const char* scratch = std::getenv("TARNEL_SCRATCH_DIR")) {
        picture.WritePng(std::string(scratch) + "/gui-panel.png");
    }
    EXPECT_EQ(picture.At(10, 10), displayer.DefaultColor(22));  // outer light line
    EXPECT_EQ(picture.At(11, 11), displayer.DefaultColor(20));  // inner light line
    EXPECT_EQ(picture.At(69, 49), displayer.DefaultColor(21));  // outer dark corner
    EXPECT_EQ(picture.At(68, 30), displayer.DefaultColor(16));  // inner shadow line
    EXPECT_EQ(picture.At(40, 40), 0xFF102030u);                 // the panel's face
    EXPECT_EQ(picture.At(17, 17), 0xFF00C000u);                 // the button's thin border
    EXPECT_EQ(picture.At(20, 20), 0xFFC00000u);                 // the button's face
    EXPECT_EQ(picture.At(70, 45), 0xFF000000u);                 // outside the panel
    EXPECT_EQ(picture.At(67, 47), 0xFF0000C0u);                 // the cut child up to the client edge
    EXPECT_EQ(picture.At(68, 47), displayer.DefaultColor(16));  // but not over the border
}

}  // namespace
}  // namespace guitest
