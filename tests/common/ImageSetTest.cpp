/*
 * Tests ImageSet, which owns frames of layers, each layer an image with an optional mask. It also
 * tests the base plug-in's LoadImage, which reduces a loaded set to its first image. CountedImage
 * raises a shared counter when built and lowers it when destroyed. After a scope ends, a test can
 * therefore tell which images the set freed and which it handed over.
 */
#include "Common/Grafik/formats/AbstractFormat.h"
#include "Common/Grafik/image/ImageSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Osk::Graphic::ImageData;

// Counts the buffers alive, so that a test sees what the set freed.
class CountedImage : public ImageData {
public:
    // The counter is held by reference, so it must outlive every image that uses it.
    explicit CountedImage(int& alive) : alive_(alive) { ++alive_; }
    ~CountedImage() override { --alive_; }

private:
    int& alive_;
};

TEST(ImageSet, TakeImageHandsTheImageOverOnce)
{
    int alive = 0;
    auto* image = new CountedImage(alive);
    {
        ImageSet set;
        // From here on the set owns both the image and the mask.
        set.AddFrame(image, new CountedImage(alive));
        EXPECT_EQ(set.Image(0, 0), image);
        // TakeImage hands the image over and clears its slot, so a second take and a later Image
        // call both give null.
        EXPECT_EQ(set.TakeImage(0, 0), image);
        EXPECT_EQ(set.TakeImage(0, 0), nullptr);
        EXPECT_EQ(set.Image(0, 0), nullptr);
        // The mask stays with the set.
        EXPECT_NE(set.Frame(0)->Layer(0)->Mask(), nullptr);
    }
    // The mask went with the set. Only the taken image is still alive, and the test deletes it
    // itself.
    EXPECT_EQ(alive, 1);
    delete image;
}

TEST(ImageSet, IndicesOutOfRangeGiveNull)
{
    ImageSet set;
    // An empty set answers every lookup with null, TakeImage included, instead of failing.
    EXPECT_EQ(set.FrameCount(), 0u);
    EXPECT_EQ(set.Frame(0), nullptr);
    EXPECT_EQ(set.Image(0, 0), nullptr);
    EXPECT_EQ(set.TakeImage(0, 0), nullptr);
    set.AddFrame(new ImageData, nullptr);
    EXPECT_EQ(set.FrameCount(), 1u);
    EXPECT_EQ(set.Image(5, 0), nullptr);
    EXPECT_EQ(set.Image(0, 1), nullptr);
    // The largest unsigned frame index also gives null.
    EXPECT_EQ(set.Image(0xFFFFFFFF, 0), nullptr);
    EXPECT_EQ(set.Frame(1), nullptr);
    EXPECT_EQ(set.Frame(0)->Layer(1), nullptr);
    // A frame added without a delay reports delay 0.
    EXPECT_EQ(set.Frame(0)->Delay(), 0u);
}

TEST(ImageSet, DestructionFreesEveryFrameLayerImageAndMask)
{
    int alive = 0;
    {
        ImageSet set;
        ImageSetFrame* frame = set.AddFrame(new CountedImage(alive), new CountedImage(alive));
        // This is a second layer on the first frame. The second frame holds only a mask, beside a
        // null image.
        frame->AddLayer(new CountedImage(alive), nullptr);
        set.AddFrame(nullptr, new CountedImage(alive));
        EXPECT_EQ(alive, 4);
        EXPECT_EQ(set.Frame(0)->LayerCount(), 2u);
    }
    // Every image and mask went with the set, around the null image of the second frame.
    EXPECT_EQ(alive, 0);
}

// A plug-in whose Load is the test's to choose.
class ScriptedFormat : public CAbstractFormat {
public:
    // Load calls this, so each test sets it before loading.
    std::function<ImageSet*()> load;

    bool IsFileOfType(const char*) const override { return true; }
    bool CanSave(const ImageData*) const override { return false; }
    const char* FilterMask() const override { return "*.x"; }
    // Description is not overridden here, so the base class answers it, and the first test checks
    // that answer.
    ImageSet* Load(const char*) const override { return load(); }
    bool Save(const char*, const ImageData*, const ImageData*) const override { return false; }
};

TEST(AbstractFormat, LoadImageKeepsOnlyTheFirstImage)
{
    int alive = 0;
    CountedImage* first = nullptr;
    ScriptedFormat format;
    format.load = [&] {
        auto* set = new ImageSet;
        first = new CountedImage(alive);
        set->AddFrame(first, new CountedImage(alive));
        set->AddFrame(new CountedImage(alive), nullptr);
        return set;
    };
    // LoadImage takes the first frame's first image out of the set and frees the rest, its mask
    // and the second frame included, which leaves only first alive.
    const std::unique_ptr<ImageData> image(format.LoadImage("x"));
    EXPECT_EQ(image.get(), first);
    EXPECT_EQ(alive, 1);
    // These are the base class's answers when a plug-in does not override them.
    EXPECT_STREQ(format.Description(), "Abstract Plugin Base");
    EXPECT_FALSE(format.CanSaveSet(true));
}

TEST(AbstractFormat, LoadImageOfNothingGivesNullAndFreesWhatCame)
{
    int alive = 0;
    ScriptedFormat format;
    // Three ways of yielding no image are tried: no set, a set with no frames, and a frame whose
    // image is null.
    format.load = [] { return nullptr; };
    EXPECT_EQ(format.LoadImage("x"), nullptr);
    format.load = [] { return new ImageSet; };
    EXPECT_EQ(format.LoadImage("x"), nullptr);
    format.load = [&] {
        auto* set = new ImageSet;
        set->AddFrame(nullptr, new CountedImage(alive));
        return set;
    };
    EXPECT_EQ(format.LoadImage("x"), nullptr);
    // The mask in the last set was freed along with it.
    EXPECT_EQ(alive, 0);
}

}  // namespace
