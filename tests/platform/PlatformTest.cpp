/*
 * Tests the platform folder lookups, the private temp folder and the file helpers. The XDG and
 * TMPDIR tests first compare against each variable as the process has it. They then use
 * ScopedEnvironmentVariable to unset it, empty it or make it relative, and expect the fallback
 * under HOME or /tmp, so only a usable absolute value is followed. The PlatformTempFolder fixture
 * points TMPDIR at a fresh folder and computes the expected "quindle-<euid>" path. Each test lays
 * down whatever should already sit at that path before calling getPrivateTempFolder.
 * textAfterLastSeparator is table-driven, and fileExists is checked directly.
 */
#include "platform/Platform.h"
#include "TestEnvironment.h"
#include "platform/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using bf::test::ScopedEnvironmentVariable;

// The expected fallback folders are built from HOME, which the test environment sets.
juce::File homeFolder() { return juce::File (juce::String (std::getenv ("HOME"))); }

// Uses lstat, so a symbolic link reports its own mode rather than its target's. Only the
// permission and special bits (07777) are kept, and 0 comes back when the path cannot be examined.
mode_t modeOf (const juce::File& f)
{
    // Zero-initialised, so nothing is left undefined when lstat fails.
    struct stat info
    {
    };
    if (::lstat (f.getFullPathName().toRawUTF8(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

TEST (PlatformFolders, PerUserFolderFollowsXdgConfigHome)
{
    const auto configHome = juce::File (juce::String (std::getenv ("XDG_CONFIG_HOME")));
    EXPECT_EQ (bf::platform::getUserAppDataFolder(), configHome);

    // The test main points HOME and XDG_CONFIG_HOME at different folders, so these tell the
    // variable from the framework's default apart.
    for (const char* value : { static_cast<const char*> (nullptr), "", "relative/config" })
    {
        // The destructor restores the variable at the end of each iteration, so every value is
        // tried from the same starting point.
        ScopedEnvironmentVariable variable ("XDG_CONFIG_HOME", value);
        EXPECT_EQ (bf::platform::getUserAppDataFolder(), homeFolder().getChildFile (".config"))
            << (value == nullptr ? "unset" : value);
    }
}

TEST (PlatformFolders, AllUsersFolderFollowsXdgDataHome)
{
    const auto dataHome = juce::File (juce::String (std::getenv ("XDG_DATA_HOME")));
    EXPECT_EQ (bf::platform::getAllUsersAppDataFolder(), dataHome);

    for (const char* value : { static_cast<const char*> (nullptr), "", "relative/data" })
    {
        ScopedEnvironmentVariable variable ("XDG_DATA_HOME", value);
        EXPECT_EQ (bf::platform::getAllUsersAppDataFolder(), homeFolder().getChildFile (".local/share"))
            << (value == nullptr ? "unset" : value);
    }
}

TEST (PlatformFolders, SystemTempFolderFollowsTmpdir)
{
    const auto tmp = juce::File (juce::String (std::getenv ("TMPDIR")));
    EXPECT_EQ (bf::platform::getSystemTempFolder(), tmp);

    // Only the path is resolved here; nothing is created in /tmp.
    for (const char* value : { static_cast<const char*> (nullptr), "", "relative/tmp" })
    {
        ScopedEnvironmentVariable variable ("TMPDIR", value);
        // Unset, empty and relative values all give /tmp.
        EXPECT_EQ (bf::platform::getSystemTempFolder(), juce::File ("/tmp"));
    }
}

class PlatformTempFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fresh folder per test keeps one test's leftovers from affecting the next.
        base = bf::test::makeFreshFolder ("tmpdir");
        ASSERT_TRUE (base.isDirectory());
        // Held in a unique_ptr so it can be built once the base path is known and released in
        // TearDown, which restores TMPDIR before the next test.
        tmpdir = std::make_unique<ScopedEnvironmentVariable> ("TMPDIR", base.getFullPathName().toRawUTF8());
        // For example, an effective uid of 1000 gives "<base>/quindle-1000".
        expected = base.getChildFile ("quindle-" + juce::String (static_cast<juce::uint64> (::geteuid())));
    }

    void TearDown() override { tmpdir.reset(); }

    juce::File base, expected;
    std::unique_ptr<ScopedEnvironmentVariable> tmpdir;
};

TEST_F (PlatformTempFolder, CreatedPrivateToTheUser)
{
    const auto folder = bf::platform::getPrivateTempFolder();

    EXPECT_EQ (folder, expected);
    EXPECT_TRUE (folder.isDirectory());
    // A newly made folder must be exactly 0700, whatever the umask.
    EXPECT_EQ (modeOf (folder), static_cast<mode_t> (0700));

    // A second call finds the same folder and keeps what is inside.
    ASSERT_TRUE (folder.getChildFile ("slicedMidi.mid").replaceWithText ("x"));
    EXPECT_EQ (bf::platform::getPrivateTempFolder(), expected);
    EXPECT_TRUE (folder.getChildFile ("slicedMidi.mid").existsAsFile());
}

TEST_F (PlatformTempFolder, LooseModeOfAnOwnFolderIsTightened)
{
    // mkdir followed by chmod, because the umask may trim the mode that mkdir is given.
    ASSERT_EQ (::mkdir (expected.getFullPathName().toRawUTF8(), 0700), 0);
    ASSERT_EQ (::chmod (expected.getFullPathName().toRawUTF8(), 0777), 0);

    // A folder the user already owns is kept and its loose mode is tightened to 0700, not refused.
    EXPECT_EQ (bf::platform::getPrivateTempFolder(), expected);
    EXPECT_EQ (modeOf (expected), static_cast<mode_t> (0700));
}

TEST_F (PlatformTempFolder, SymbolicLinkIsRefused)
{
    const auto elsewhere = base.getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    ASSERT_EQ (::chmod (elsewhere.getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_EQ (::symlink (elsewhere.getFullPathName().toRawUTF8(), expected.getFullPathName().toRawUTF8()),
               0);

    // A link at the name, even one to a real folder, makes the call return an empty File.
    EXPECT_EQ (bf::platform::getPrivateTempFolder(), juce::File());
    EXPECT_EQ (modeOf (elsewhere), static_cast<mode_t> (0755)); // the link's target is left alone
    EXPECT_TRUE (expected.isSymbolicLink());
}

// A link whose target is missing is refused as well, so no folder appears at that target.
TEST_F (PlatformTempFolder, DanglingSymbolicLinkIsRefused)
{
    const auto missing = base.getChildFile ("missing");
    ASSERT_EQ (::symlink (missing.getFullPathName().toRawUTF8(), expected.getFullPathName().toRawUTF8()), 0);

    EXPECT_EQ (bf::platform::getPrivateTempFolder(), juce::File());
    EXPECT_FALSE (missing.exists()); // nothing was created through the link
}

// A plain file at the name is refused and left as it was.
TEST_F (PlatformTempFolder, NonDirectoryIsRefused)
{
    ASSERT_TRUE (expected.replaceWithText ("not a folder"));
    EXPECT_EQ (bf::platform::getPrivateTempFolder(), juce::File());
    EXPECT_TRUE (expected.existsAsFile());
}

TEST_F (PlatformTempFolder, AnotherUsersFolderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";

    ASSERT_EQ (::mkdir (expected.getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (::chmod (expected.getFullPathName().toRawUTF8(), 0777), 0);
    // Only root may hand the folder to another user id; the test skips itself otherwise.
    ASSERT_EQ (::chown (expected.getFullPathName().toRawUTF8(), 54321, 54321), 0);

    EXPECT_EQ (bf::platform::getPrivateTempFolder(), juce::File());
    EXPECT_EQ (modeOf (expected), static_cast<mode_t> (0777)); // not ours: not touched
}

TEST_F (PlatformTempFolder, MissingSystemTempFolderGivesNone)
{
    // This inner variable overrides the fixture's TMPDIR and restores it on leaving the test body,
    // before TearDown runs.
    ScopedEnvironmentVariable gone ("TMPDIR",
                                    base.getChildFile ("does-not-exist").getFullPathName().toRawUTF8());
    EXPECT_EQ (bf::platform::getPrivateTempFolder(), juce::File());
}

struct NameCase
{
    const char* path;
    const char* name;
};

class PlatformTextAfterLastSeparator : public testing::TestWithParam<NameCase>
{
};

TEST_P (PlatformTextAfterLastSeparator, Table)
{
    EXPECT_EQ (bf::platform::textAfterLastSeparator (juce::String::fromUTF8 (GetParam().path)),
               juce::String::fromUTF8 (GetParam().name));
}

// Both "/" and "\" count as separators, even mixed in one path. A trailing separator, "/" alone
// and the empty string all give "". Multibyte UTF-8 names come through intact.
INSTANTIATE_TEST_SUITE_P (Paths,
                          PlatformTextAfterLastSeparator,
                          testing::Values (NameCase{ "D:\\music\\song.mid", "song.mid" },
                                           NameCase{ "/home/user/music/song.mid", "song.mid" },
                                           NameCase{ "song.mid", "song.mid" },
                                           NameCase{ "/home/user/Presets/My preset.qdl", "My preset.qdl" },
                                           NameCase{ "/mixed\\dir/a.mid", "a.mid" },
                                           NameCase{ "C:\\mixed/dir\\b.mid", "b.mid" },
                                           NameCase{ "/home/user/", "" },
                                           NameCase{ "/", "" },
                                           NameCase{ "", "" },
                                           NameCase{ "/home/user/sóng ü.mid", "sóng ü.mid" }));

// A folder and a file both count as existing; a missing child and a default-constructed File do
// not.
TEST (PlatformFiles, FileExists)
{
    const auto folder = bf::test::makeFreshFolder ("exists");
    const auto file = folder.getChildFile ("a.mid");
    ASSERT_TRUE (file.replaceWithText ("x"));

    EXPECT_TRUE (bf::platform::fileExists (folder));
    EXPECT_TRUE (bf::platform::fileExists (file));
    EXPECT_FALSE (bf::platform::fileExists (folder.getChildFile ("b.mid")));
    EXPECT_FALSE (bf::platform::fileExists (juce::File()));
}
} // namespace
