// The icon generator and the embedded data agree: every shape the generator builds, written as
// path data, is byte for byte the data the plug-in embeds, so the data can always be made again
// from the shapes in the source tree.

#include "resources/tools/IconShapes.h"

#include <QuindleBinaryData.h>
#include <gtest/gtest.h>

namespace
{
TEST (IconGenerator, WritesExactlyTheEmbeddedDataForEveryIcon)
{
    const auto shapes = bf::icons::createIconShapes();
    ASSERT_EQ (shapes.size(), 15u);

    for (const auto& shape : shapes)
    {
        int size = 0;
        const auto* embedded = QuindleBinaryData::getNamedResource ((shape.name + "_bin").toRawUTF8(), size);
        ASSERT_NE (embedded, nullptr) << shape.name;

        const auto written = bf::icons::createPathData (shape.path);
        EXPECT_TRUE (written == juce::MemoryBlock (embedded, static_cast<size_t> (size)))
            << shape.name << ": " << written.getSize() << " bytes written, " << size << " embedded";
    }
}

TEST (IconGenerator, FramesThePathDataWithTwoZeroBytes)
{
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 1.0f, 1.0f);
    const auto data = bf::icons::createPathData (square);

    juce::MemoryOutputStream expected;
    square.writePathToStream (expected);
    expected.writeByte (0);
    expected.writeByte (0);
    EXPECT_TRUE (data == expected.getMemoryBlock());
}
} // namespace
