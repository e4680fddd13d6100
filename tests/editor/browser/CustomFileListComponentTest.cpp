// The file list on its own: selection across folder changes however the scan and its messages
// interleave, rows drawn by the look-and-feel with icons only from the image cache, and the
// contents list's order and refresh.

#include "BrowserTestSupport.h"

#include "TestEnvironment.h"
#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace bf::test
{
namespace
{
/** A contents list on its own thread with the list component over it. */
struct ListRig
{
    ListRig()
    {
        thread.startThread();
        list.setSize (300, 200);
        list.setVisible (true);
    }

    ~ListRig() { thread.stopThread (5000); }

    /** Shows the folder and waits, without running the message loop, until its scan is over: its
        change messages are then all still queued. */
    void showScannedButUndelivered (const juce::File& folder)
    {
        contents.setDirectory (folder, true, true);

        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (kWaitCeilingMs);

        while (contents.isStillLoading() && juce::Time::getMillisecondCounter() < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    juce::TimeSliceThread thread{ "list test" };
    FolderContentsList contents{ nullptr, thread };
    CustomFileListComponent list{ contents };
};

juce::File folderWith (const juce::String& prefix, const juce::StringArray& names)
{
    const auto folder = makeFreshFolder (prefix);

    for (const auto& name : names)
        folder.getChildFile (name).create();

    return folder;
}

TEST (CustomFileListComponent, SelectionMadeBeforeTheNewFolderMessageArrivesStays)
{
    const auto oldFolder = folderWith ("old-", { "o.mid" });
    const auto newFolder = folderWith ("new-", { "a.mid", "b.mid", "c.mid" });
    ListRig rig;
    rig.contents.setDirectory (oldFolder, true, true);
    ASSERT_TRUE (waitForListing (rig.list, oldFolder));
    rig.list.selectRow (0);

    // Both orders: the scan over before the selection is asked for (selected at once), and the
    // selection asked for while the scan still runs (selected when the scan lists it).
    for (const bool scanFirst : { true, false })
    {
        const auto folder = scanFirst ? newFolder : oldFolder;
        const auto wanted = scanFirst ? newFolder.getChildFile ("b.mid") : oldFolder.getChildFile ("o.mid");

        if (scanFirst)
            rig.showScannedButUndelivered (folder);
        else
            rig.contents.setDirectory (folder, true, true);

        rig.list.setSelectedFile (wanted);
        ASSERT_TRUE (waitForListing (rig.list, folder));
        ASSERT_TRUE (deliverPostedMessages (2));
        EXPECT_EQ (rig.list.getSelectedFile (0), wanted) << (scanFirst ? "scan first" : "selection first");
        EXPECT_EQ (rig.list.getNumSelectedFiles(), 1);
    }
}

TEST (CustomFileListComponent, AnotherFolderDropsTheOldSelection)
{
    const auto first = folderWith ("first-", { "a.mid" });
    const auto second = folderWith ("second-", { "a.mid", "b.mid" }); // a list of another length
    ListRig rig;
    rig.contents.setDirectory (first, true, true);
    ASSERT_TRUE (waitForListing (rig.list, first));
    rig.list.selectRow (0);
    ASSERT_EQ (rig.list.getSelectedFile (0), first.getChildFile ("a.mid"));

    rig.contents.setDirectory (second, true, true);
    ASSERT_TRUE (waitForListing (rig.list, second));
    EXPECT_EQ (rig.list.getNumSelectedFiles(), 0);
}

//==============================================================================
TEST (FolderContentsList, ListsFoldersAndFilesInNaturalOrderAndFollowsRefresh)
{
    const auto folder = folderWith ("order-", { "track 10.mid", "Track 9.mid", "a.mid", ".hidden.mid" });
    folder.getChildFile ("sub 2").createDirectory();
    ListRig rig;
    rig.contents.setDirectory (folder, true, true);
    ASSERT_TRUE (waitForListing (rig.list, folder));

    const auto names = [&]
    {
        juce::StringArray result;

        for (int i = 0; i < rig.contents.getNumFiles(); ++i)
            result.add (rig.contents.getFile (i).getFileName());

        return result;
    };

    EXPECT_EQ (names(), juce::StringArray ({ "a.mid", "sub 2", "Track 9.mid", "track 10.mid" }));
    EXPECT_EQ (rig.contents.getFile (99), juce::File());
    FolderContentsList::FileInfo info;
    ASSERT_TRUE (rig.contents.getFileInfo (1, info));
    EXPECT_TRUE (info.isDirectory);
    EXPECT_FALSE (rig.contents.getFileInfo (-1, info));

    folder.getChildFile ("b.mid").create();
    rig.contents.refresh();
    ASSERT_TRUE (waitForListing (rig.list, folder));
    EXPECT_EQ (names(), juce::StringArray ({ "a.mid", "b.mid", "sub 2", "Track 9.mid", "track 10.mid" }));

    // Only files: the same folder with other kinds of entries is scanned again.
    rig.contents.setDirectory (folder, false, true);
    ASSERT_TRUE (waitForListing (rig.list, folder));
    EXPECT_EQ (names(), juce::StringArray ({ "a.mid", "b.mid", "Track 9.mid", "track 10.mid" }));
}

//==============================================================================
/** A row of the list painted through the plug-in's look-and-feel. */
juce::Image paintRow (CustomFileListComponent& list, int row)
{
    auto* component = list.getComponentForRowNumber (row);
    return component != nullptr ? renderComponent (*component) : juce::Image();
}

int countColour (const juce::Image& image, juce::Colour colour)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y) == colour ? 1 : 0;

    return count;
}

TEST (CustomFileListComponent, RowsTakeIconsOnlyFromTheImageCache)
{
    const auto folder = folderWith ("icons-", { "cached.mid", "plain.mid" });
    const juce::Colour marker (0xffff00ff);
    juce::Image icon (juce::Image::ARGB, 16, 16, true);
    icon.clear (icon.getBounds(), marker);
    juce::ImageCache::addImageToCache (
        icon, (folder.getChildFile ("cached.mid").getFullPathName() + "_iconCacheSalt").hashCode());

    LookAndFeel_BF lookAndFeel;
    lookAndFeel.setColourScheme (getPluginColourScheme());
    ListRig rig;
    rig.list.setLookAndFeel (&lookAndFeel);
    rig.contents.setDirectory (folder, true, true);
    ASSERT_TRUE (waitForListing (rig.list, folder));

    // The rows' looks are made on the browser thread and posted back.
    const auto hasIcon = [&rig] (int row)
    {
        auto* item =
            dynamic_cast<CustomFileListComponent::ItemComponent*> (rig.list.getComponentForRowNumber (row));
        return item != nullptr && item->getIcon().isValid();
    };
    EXPECT_TRUE (waitUntil ([&] { return hasIcon (0); }));
    ASSERT_TRUE (deliverPostedMessages (2));

    auto* cachedRow =
        dynamic_cast<CustomFileListComponent::ItemComponent*> (rig.list.getComponentForRowNumber (0));
    auto* plainRow =
        dynamic_cast<CustomFileListComponent::ItemComponent*> (rig.list.getComponentForRowNumber (1));
    ASSERT_NE (cachedRow, nullptr);
    ASSERT_NE (plainRow, nullptr);
    EXPECT_EQ (cachedRow->getFile(), folder.getChildFile ("cached.mid"));
    EXPECT_TRUE (cachedRow->getIcon().isValid());
    EXPECT_FALSE (plainRow->getIcon().isValid()) << "no icon is made from the system";

    EXPECT_GT (countColour (paintRow (rig.list, 0), marker), 100) << "the cached icon is drawn";
    EXPECT_EQ (countColour (paintRow (rig.list, 1), marker), 0);
    EXPECT_GT (countColour (paintRow (rig.list, 1), juce::Colour (0xffd2dae2)), 20)
        << "the look-and-feel's own file symbol instead";

    rig.list.setLookAndFeel (nullptr);
    juce::ImageCache::releaseUnusedImages();
}

} // namespace
} // namespace bf::test
