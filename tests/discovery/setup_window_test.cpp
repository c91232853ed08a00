/*
 * Tests SetupWindow, the window that shows which of the three settings files are known and lets
 * the user browse for each. Continue ends it only when the first two are known. Each test sets
 * state.configMissing (and prefsLoaded) before building the window, because the constructor reads
 * them to pick the message, colours, the note and Continue's enabled state. The test then feeds
 * events to Handle, which returns true only when the window may close. The fake dialogs hand out
 * queued chosenFiles and answers one per dialog, in order. That is how a cancel, a bad file and a
 * good file are lined up.
 */
#include "discovery/setup_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "gameconfig/messages.h"
#include "support/fake_run.h"
#include "support/test_folder.h"

namespace quorvane::discovery {
namespace {

using platform::Event;
using platform::EventKind;
using platform::EventType;
using platform::Font;
using platform::MessageAnswer;
using platform::Rect;
using testing::FakeRun;
using testing::TestFolder;
using testing::WriteBytes;
using Missing = std::array<std::int32_t, 3>;

// A left click on the control with the given id; the window field is left 0.
Event Click(int control) { return {EventKind::Control, 0, control, EventType::LeftClick}; }

// A run whose working folder holds three game files the user can choose in the dialogs.
struct SetupFixture {
    // Each file gets a one-line group header, the content these tests expect Browse to accept.
    SetupFixture() : run(folder.path()) {
        for (const char* name : {"Fallout.ini", "FalloutPrefs.ini", "Fallout_default.ini"}) {
            WriteBytes(folder / "chosen" / name, "[General]\r\n");
        }
    }
    // Full path of one of the prepared files, as the dialogs return it and prefs.config stores it.
    std::string Chosen(const char* name) const { return (folder / "chosen" / name).string(); }

    // folder is declared before run, so it is built first; run's initialiser uses folder.path()
    // and needs that order.
    TestFolder folder;
    FakeRun run;
};

// Two or more missing among the first two gives the "Some" wording when preferences were read; one
// missing gives the "One" wording. When they were not read, the text names what was found or lost,
// and the message box widens from 450 to 500 or 510 to fit it.
TEST(SetupWindow, MessageByMissingFilesAndWhetherThePreferencesWereRead) {
    struct Row {
        Missing missing;
        int prefsLoaded;
        int width;
        const char* text;
    };
    // clang-format off
    const Row rows[] = {
        {{0, 0, 1}, 1, 450, "Your fallout_default.ini is missing. You might want to find it before you continue."},
        {{1, 0, 1}, 1, 450, "Some of your configuration files are missing. You need to find them before you continue."},
        {{1, 1, 0}, 1, 450, "Some of your configuration files are missing. You need to find them before you continue."},
        {{1, 1, 1}, 1, 450, "Some of your configuration files are missing. You need to find them before you continue."},
        {{0, 1, 0}, 1, 450, "One of your configuration files is missing. You need to find it before you can continue."},
        {{1, 0, 0}, 1, 450, "One of your configuration files is missing. You need to find it before you can continue."},
        {{1, 1, 1}, 0, 450,
         "Let's start with the configuration files. We couldn't find any of them, so you have to set them up "
         "manually."},
        {{1, 1, 0}, 0, 500,
         "First things first - the configuration files. We already found one of them. You have to find the other "
         "two files manually."},
        {{1, 0, 1}, 0, 500,
         "First things first - the configuration files. We already found one of them. You have to find the other "
         "two files manually."},
        {{1, 0, 0}, 0, 510,
         "First things first - the configuration files. We already found two of them. You have to find Fallout.ini "
         "manually."},
        {{0, 1, 0}, 0, 500,
         "First things first - the configuration files. We couldn't find FalloutPrefs.ini, so you'll have to find "
         "it manually."},
        {{0, 0, 1}, 0, 500,
         "First things first - the configuration files. We couldn't find Fallout_default.ini, so you should find "
         "it manually."},
        {{0, 1, 1}, 0, 500,
         "First things first - the configuration files. We couldn't find some of them, so you have to set them up "
         "manually."},
    };
    // clang-format on
    SetupFixture fixture;
    // One fixture serves every row; a new window is built per row because the message is chosen
    // only in the constructor.
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "missing " << row.missing[0] << row.missing[1]
                                          << row.missing[2] << ", prefsLoaded " << row.prefsLoaded);
        fixture.run.program.state.configMissing = row.missing;
        fixture.run.program.state.prefsLoaded = row.prefsLoaded;
        SetupWindow setup(fixture.run.program, fixture.run.toolkit);
        EXPECT_EQ(fixture.run.toolkit.Text(setup.message), row.text);
        EXPECT_EQ(fixture.run.toolkit.Geometry(setup.message), (Rect{28, 80, row.width, 66}));
    }
}

// With mask {1,0,1} only the middle box is green, and Continue stays disabled because slot 1 is
// missing.
TEST(SetupWindow, BoxesShowWhichFilesAreKnown) {
    SetupFixture fixture;
    auto& tk = fixture.run.toolkit;
    fixture.run.program.state.configMissing = {1, 0, 1};
    SetupWindow setup(fixture.run.program, tk);

    EXPECT_EQ(tk.ClientSize(setup.window), (platform::Size{640, 420}));
    EXPECT_EQ(tk.Text(setup.greeting), "Welcome!");
    EXPECT_EQ(tk.FontOf(setup.greeting), (Font{"Verdana", 36}));
    EXPECT_EQ(tk.FontOf(setup.message), (Font{"arial", 14}));
    const char* names[] = {"Fallout.ini", "FalloutPrefs.ini", "Fallout_default.ini"};
    // Boxes are stacked 55 pixels apart.
    const int top[] = {150, 205, 260};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const auto& file = setup.boxes[static_cast<std::size_t>(i)];
        const platform::Rgb colour = i == 1 ? kFoundColour : kMissingColour;
        EXPECT_EQ(tk.Geometry(file.box), (Rect{29, top[i], 580, 42}));
        EXPECT_EQ(tk.Background(file.box), colour);
        EXPECT_EQ(tk.Text(file.label), names[i]);
        EXPECT_EQ(tk.Background(file.label), colour);
        EXPECT_EQ(tk.FontOf(file.label), (Font{"arial", 14}));
        EXPECT_EQ(tk.Text(file.browse), "Browse");
        EXPECT_EQ(tk.FontOf(file.browse), (Font{"arial", 12}));
        EXPECT_EQ(tk.Geometry(file.browse), (Rect{476, 5, 90, 30}));
        if (i == 1) {
            // A known file gets no NOT FOUND control, so its handle is left 0.
            EXPECT_EQ(file.notFound, 0);
        } else {
            EXPECT_EQ(tk.Text(file.notFound), "NOT FOUND");
            EXPECT_EQ(tk.Geometry(file.notFound), (Rect{300, 8, 160, 26}));
            EXPECT_EQ(tk.Background(file.notFound), kMissingColour);
        }
    }
    EXPECT_EQ(tk.Text(setup.continueButton), "Continue");
    EXPECT_EQ(tk.FontOf(setup.continueButton), (Font{"arial", 14}));
    EXPECT_FALSE(tk.IsEnabled(setup.continueButton));
    // The note about the third file appears only while that slot is missing; with {0,0,0} it is 0
    // below.
    ASSERT_NE(setup.note, 0);
    EXPECT_EQ(tk.FontOf(setup.note), (Font{"arial", 12}));
    EXPECT_EQ(tk.Text(setup.note),
              "Fallout_default.ini is needed if you ever use the game launcher to start the game. "
              "Best to have it "
              "just in case.");

    fixture.run.program.state.configMissing = {0, 0, 0};
    SetupWindow known(fixture.run.program, tk);
    EXPECT_EQ(known.note, 0);
    EXPECT_TRUE(tk.IsEnabled(known.continueButton));
}

TEST(SetupWindow, BrowseLocatesFilesAndContinueFollows) {
    SetupFixture fixture;
    auto& run = fixture.run;
    auto& tk = run.toolkit;
    run.program.state.configMissing = {1, 1, 1};
    SetupWindow setup(run.program, tk);
    const std::string message = tk.Text(setup.message);
    const auto& box1 = setup.boxes[0];
    const auto& box2 = setup.boxes[1];
    // The first two entries are a cancel and a path that cannot be opened; the next two are valid
    // files, handed to the first and second box in turn.
    run.dialogs.chosenFiles = {"", (fixture.folder / "gone.ini").string(),
                               fixture.Chosen("FalloutPrefs.ini"), fixture.Chosen("Fallout.ini")};

    // Cancelled, then a file that cannot be opened: nothing changes and nothing is said.
    EXPECT_FALSE(setup.Handle(Click(box1.browse)));
    EXPECT_FALSE(setup.Handle(Click(box1.browse)));
    EXPECT_EQ(run.program.state.configMissing, (Missing{1, 1, 1}));
    EXPECT_EQ(tk.Background(box1.box), kMissingColour);
    EXPECT_TRUE(run.dialogs.shownMessages.empty());
    // Inferred from the FileDialog values: on POSIX the last field is true and the start folder is
    // empty, since no file is known yet.
    EXPECT_EQ(run.dialogs.shownFileDialogs[0],
              (platform::FileDialog{
                  "Fallout.ini", "", "Fallout.ini|Fallout.ini|All files|*.*", 0,
                  platform::kHostSystem == platform::HostSystem::Posix}));  // no home in the test

    // Any file may be chosen, whatever its name.
    const int notFound1 = box1.notFound;
    // A file with another name is accepted for slot 1, stored in prefs.config[1], and its NOT
    // FOUND control is destroyed.
    EXPECT_FALSE(setup.Handle(Click(box1.browse)));
    EXPECT_EQ(run.program.prefs.config[1], fixture.Chosen("FalloutPrefs.ini"));
    EXPECT_EQ(run.program.state.configMissing, (Missing{0, 1, 1}));
    EXPECT_EQ(tk.Background(box1.box), kFoundColour);
    EXPECT_EQ(tk.Background(box1.label), kFoundColour);
    EXPECT_FALSE(tk.Exists(notFound1));
    // Slot 2 is still missing, so Continue stays disabled.
    EXPECT_FALSE(tk.IsEnabled(setup.continueButton));

    EXPECT_FALSE(setup.Handle(Click(box2.browse)));
    // On Linux the dialog now opens where the known Fallout.ini lies.
    const bool posix = platform::kHostSystem == platform::HostSystem::Posix;
    // On POSIX the start folder is the folder of the file already known for slot 1.
    EXPECT_EQ(
        run.dialogs.shownFileDialogs.back(),
        (platform::FileDialog{"FalloutPrefs.ini", posix ? (fixture.folder / "chosen").string() : "",
                              "FalloutPrefs.ini|FalloutPrefs.ini|All files|*.*", 0, posix}));
    EXPECT_EQ(run.program.state.configMissing, (Missing{0, 0, 1}));
    // Continue is enabled once slots 1 and 2 are known, even with slot 3 missing; the message text
    // is not rebuilt.
    EXPECT_TRUE(tk.IsEnabled(setup.continueButton));
    EXPECT_EQ(tk.Text(setup.message), message);
    EXPECT_NE(setup.note, 0);

    // A box once green takes a new choice and stays green.
    run.dialogs.chosenFiles = {"", fixture.Chosen("Fallout.ini")};
    // A cancel on a known box keeps the earlier choice; the next choice replaces it.
    EXPECT_FALSE(setup.Handle(Click(box1.browse)));
    EXPECT_EQ(run.program.prefs.config[1], fixture.Chosen("FalloutPrefs.ini"));
    EXPECT_FALSE(setup.Handle(Click(box1.browse)));
    EXPECT_EQ(run.program.prefs.config[1], fixture.Chosen("Fallout.ini"));
    EXPECT_EQ(tk.Background(box1.box), kFoundColour);

    run.dialogs.chosenFiles = {fixture.Chosen("Fallout_default.ini")};
    EXPECT_FALSE(setup.Handle(Click(setup.boxes[2].browse)));
    EXPECT_EQ(run.dialogs.shownFileDialogs.back().filters,
              "Fallout_default.ini|Fallout_default.ini|All files|*.*");
    EXPECT_EQ(run.program.state.configMissing, (Missing{0, 0, 0}));
    // With all three known, Continue closes at once and shows no question.
    EXPECT_TRUE(setup.Handle(Click(setup.continueButton)));
    EXPECT_TRUE(run.dialogs.shownMessages.empty());  // no question with every file known
}

// A file chosen by mistake that the program must never read as lines or rewrite: refused with
// a message that names it, the box stays as it was, the file untouched.
TEST(SetupWindow, BrowseRefusesAFileThatIsNotAGameSettingsFile) {
    using namespace std::string_literals;
    SetupFixture fixture;
    auto& run = fixture.run;
    auto& tk = run.toolkit;
    // Row kinds are taken as given: each file is refused with the message built from its path and
    // kind.
    const std::string binary =
        "\x7F"
        "ELF\x02\x01\x01\0\0\0\0"s;
    const std::string wide = "\xFF\xFE[\0G\0e\0n\0e\0r\0a\0l\0]\0"s;
    WriteBytes(fixture.folder / "chosen/game.exe.ini", binary);
    WriteBytes(fixture.folder / "chosen/wide.ini", wide);
    // mkfifo makes a named pipe, a file that is not regular.
    ASSERT_EQ(::mkfifo((fixture.folder / "chosen/pipe.ini").c_str(), 0600), 0);
    struct Row {
        std::string path;
        platform::SettingsFileKind kind;
    };
    const Row rows[] = {
        {fixture.Chosen("game.exe.ini"), platform::SettingsFileKind::Binary},
        {fixture.Chosen("wide.ini"), platform::SettingsFileKind::WideEncoding},
        {fixture.Chosen("pipe.ini"), platform::SettingsFileKind::NotRegular},
        {"/dev/zero", platform::SettingsFileKind::NotRegular},
    };
    run.program.state.configMissing = {1, 0, 0};
    SetupWindow setup(run.program, tk);
    for (const Row& row : rows) {
        // Messages are cleared per row, so each expectation sees only that row's refusal.
        run.dialogs.shownMessages.clear();
        run.dialogs.chosenFiles = {row.path};
        EXPECT_FALSE(setup.Handle(Click(setup.boxes[0].browse)));
        EXPECT_EQ(run.dialogs.shownMessages,
                  (std::vector{gameconfig::GameFileRefusedMessage(
                      "Quorvane", gameconfig::SettingsFileProblem(row.path, row.kind))}))
            << row.path;
        // A refusal leaves the mask and the box colour as they were.
        EXPECT_EQ(run.program.state.configMissing, (Missing{1, 0, 0})) << row.path;
        EXPECT_EQ(tk.Background(setup.boxes[0].box), kMissingColour) << row.path;
    }
    // The refused files are byte-for-byte unchanged afterwards.
    EXPECT_EQ(testing::ReadBytes(fixture.folder / "chosen/game.exe.ini"), binary);
    EXPECT_EQ(testing::ReadBytes(fixture.folder / "chosen/wide.ini"), wide);
}

TEST(SetupWindow, ContinueWithoutFalloutDefaultIniAsksFirst) {
    SetupFixture fixture;
    auto& run = fixture.run;
    run.program.state.configMissing = {0, 0, 1};
    SetupWindow setup(run.program, run.toolkit);
    ASSERT_TRUE(run.toolkit.IsEnabled(setup.continueButton));
    // Answers are consumed in order: No for the first Continue, Yes for the second.
    run.dialogs.answers = {MessageAnswer::No, MessageAnswer::Yes};

    // The first answer is No, so Handle returns false and the window stays open.
    EXPECT_FALSE(setup.Handle(Click(setup.continueButton)));
    ASSERT_EQ(run.dialogs.shownMessages.size(), 1u);
    EXPECT_EQ(
        run.dialogs.shownMessages[0],
        (platform::MessageBox{
            "Warning",
            "Do you want to continue with a configuration file missing?\nYou may run into "
            "issues when using the launcher or presets.",
            platform::MessageIcon::Warning, platform::MessageButtons::YesNo, MessageAnswer::No}));
    EXPECT_TRUE(run.toolkit.Exists(setup.window));

    // The second answer is Yes, so Handle returns true while slot 3 is still marked missing.
    EXPECT_TRUE(setup.Handle(Click(setup.continueButton)));
    EXPECT_EQ(run.program.state.configMissing, (Missing{0, 0, 1}));
}

TEST(SetupWindow, CannotBeLeftWithoutBothDocumentFiles) {
    SetupFixture fixture;
    auto& run = fixture.run;
    run.program.state.configMissing = {0, 1, 0};
    SetupWindow setup(run.program, run.toolkit);
    // A click that reaches the disabled button (a script, say) is not a way out.
    EXPECT_FALSE(setup.Handle(Click(setup.continueButton)));
    EXPECT_FALSE(run.toolkit.IsEnabled(setup.continueButton));
    EXPECT_TRUE(run.dialogs.shownMessages.empty());
}

TEST(SetupWindow, CloseBoxEndsTheProgram) {
    SetupFixture fixture;
    auto& run = fixture.run;
    run.program.state.configMissing = {0, 0, 1};
    SetupWindow setup(run.program, run.toolkit);
    // A close event throws run::ProgramEnded instead of returning, without asking anything.
    EXPECT_THROW(setup.Handle({EventKind::Close, setup.window, 0, EventType::None}),
                 run::ProgramEnded);
    EXPECT_TRUE(run.dialogs.shownMessages.empty());
}

TEST(SetupWindow, MessageFontStaysTheDefaultForLaterControls) {
    SetupFixture fixture;
    auto& tk = fixture.run.toolkit;
    fixture.run.program.state.configMissing = {1, 1, 1};
    { SetupWindow setup(fixture.run.program, tk); }
    const int later = tk.OpenWindow({"Later", 100, 100});
    // A new label still gets arial 14, the same font as the message, after the setup window is
    // gone.
    EXPECT_EQ(tk.FontOf(tk.CreateLabel(later, {0, 0, 50, 20}, "x")), (Font{"arial", 14}));
    tk.CloseWindow(later);
}

TEST(SetupWindow, RunSendsTheMissReportFirstAndReturnsOnContinue) {
    SetupFixture fixture;
    auto& run = fixture.run;
    run.program.state.configMissing = {1, 0, 1};
    run.dialogs.chosenFiles = {fixture.Chosen("Fallout.ini")};
    run.dialogs.answers = {MessageAnswer::Yes};
    bool opened = false;
    // RunSetupWindow sends the miss report before the callback runs. WaitIdle makes sure the
    // request is recorded before it is checked, and the report's last field carries the mask's
    // three flags.
    RunSetupWindow(run.program, run.toolkit, [&](const SetupWindow& setup) {
        opened = true;
        run.program.reports.WaitIdle();
        EXPECT_EQ(
            run.network.Requests(),
            (std::vector<std::string>{"http://reports.quorvane.invalid/qrz.php?u=0&s=Miss-1-0-1"}));
        // Both events are posted and then handled in order by RunSetupWindow's loop. Browse fills
        // slot 1, Continue asks because slot 3 is missing, and the queued Yes ends the run.
        run.toolkit.PostEvent(Click(setup.boxes[0].browse));
        run.toolkit.PostEvent(Click(setup.continueButton));
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(run.program.prefs.config[1], fixture.Chosen("Fallout.ini"));
    EXPECT_EQ(run.program.state.configMissing, (Missing{0, 0, 1}));
    // Only the one miss report is sent during the whole run.
    EXPECT_EQ(run.network.requests.size(), 1u);
}

}  // namespace
}  // namespace quorvane::discovery
