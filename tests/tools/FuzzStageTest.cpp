// The fuzz stage runs every fuzz_* target of a build folder with its own seeds, keeps what a
// failing target leaves in the build folder, shows that target's whole report and fails. The
// targets here stand in for libFuzzer targets: they take its options and write where it would.

#include "tests/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Like libFuzzer, a target writes a failing input to its artifact prefix, "./" unless given.
constexpr const char* TargetHead = R"sh(#!/usr/bin/env bash
prefix=./
for a in "$@"; do case $a in -artifact_prefix=*) prefix=${a#-artifact_prefix=};; esac; done
printf '%s\n' "$@" > "$(dirname "$0")/$(basename "$0").args"
)sh";

// Runs after the head, which sets prefix. The 300 frames put a long middle between the marked
// first and last lines, so a stage that shows only the start or end of a report is found out. It
// also leaves a file in its temporary folder, then fails with status 1.
constexpr const char* CrashingBody = R"sh(echo "INFO: Seed: 1"
echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow (first line of the report)"
for i in $(seq 1 300); do echo "    #$i 0x1 in frame_$i"; done
echo "SUMMARY: AddressSanitizer: heap-buffer-overflow (last line of the report)"
echo input > "${prefix}crash-0001"
echo table > "${TMPDIR:-/tmp}/left-behind-$$"
exit 1
)sh";

// Ends with a successful echo, so the target's exit status is 0.
constexpr const char* PassingBody = R"sh(echo "#2 INITED"
echo "Done 5 runs in 1 second(s)"
)sh";

// A file that can't be opened gives an empty string, so a missing log or argument list shows up as
// a failed search and not as an exception.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FuzzStage : public testing::Test {
protected:
    void SetUp() override
    {
        // Only fuzz_passing gets a seeds folder; the case of a target without seeds relies on
        // fuzz_crashing having none.
        for (const char* folder : {"build", "seeds/fuzz_passing", "cwd", "tmp"})
            fs::create_directories(Root / folder);
    }

    void AddTarget(const char* name, const char* body, bool executable = true)
    {
        const fs::path path = Root / "build" / name;
        // The temporary stream closes at the end of this statement. The script must be complete
        // and closed before it is run, since Linux refuses to execute a file that is open for
        // writing.
        std::ofstream(path) << TargetHead << body;
        if (executable)
            fs::permissions(path, fs::perms::owner_all);
    }

    // Runs the stage from an empty folder of its own, with a temporary folder of its own; its
    // output and exit status.
    int Run(std::string& output)
    {
        const std::string tmp = (Root / "tmp").string();
        // The folders are given relative to cwd, while the tests look for full paths in the
        // targets' arguments, so the stage has to resolve them. ZALBO_FIXTURES must be a string
        // literal, as it is joined to its neighbours at compile time. Standard error is merged
        // because popen reads standard output only.
        const std::string command = "cd '" + (Root / "cwd").string() + "' && TEMP='" + tmp + "' TMPDIR='" + tmp +
                                    "' bash '" ZALBO_FIXTURES
                                    "../../tools/fuzz_run.sh' ../build ../seeds 1 -max_len=64 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        // Reads until the end before pclose; a child with a long report could otherwise block on a
        // full pipe or be cut off.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        // pclose returns a wait status, not the exit code: exit 1 arrives as 256 and is unpacked
        // to 1. A shell ended by a signal gives -1.
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Must stay above Root, because members are initialised in order of declaration and Root is
    // read from Temp.
    TempFolder Temp{"fuzzstage"};
    const fs::path Root = Temp.Dir();
};

TEST_F(FuzzStage, FailingTargetFailsTheStageWithItsWholeReportAndItsInputInTheBuildFolder)
{
    AddTarget("fuzz_crashing", CrashingBody);
    AddTarget("fuzz_passing", PassingBody);
    // Its name fits fuzz_*, so only the missing execute permission keeps it from being run. An
    // .args file would show that it had run.
    AddTarget("fuzz_notes.txt", PassingBody, false);
    // What a crashed run of an earlier stage left in its temporary folder.
    fs::create_directories(Root / "build/tmp/fuzz_passing");
    std::ofstream(Root / "build/tmp/fuzz_passing/stale") << "stale";
    std::string output;
    const int status = Run(output);
    const fs::path build = Root / "build";
    // The head writes one argument per line, so searching with the line end included matches an
    // argument up to its end and not just a longer path that begins the same way.
    const std::string passingArgs = ReadText(build / "fuzz_passing.args");
    struct Case {
        const char* what;
        bool holds;
    };
    // The conditions are evaluated while the table is built, so it has to come after Run(). Each
    // one is then reported by its own text, with at most 2000 characters of output.
    const Case cases[] = {
        {"the stage fails", status == 1},
        {"the report's first line is shown", output.find("(first line of the report)") != std::string::npos},
        {"every line of the report is shown", output.find("#150 0x1 in frame_150\n") != std::string::npos},
        {"the report's last line is shown", output.find("(last line of the report)") != std::string::npos},
        {"the whole report is in the log", ReadText(build / "logs/fuzz_crashing.log").find("frame_1\n") != std::string::npos},
        {"the failing input is kept in the build folder", fs::exists(build / "crashes/fuzz_crashing/crash-0001")},
        {"nothing is left where the stage runs", fs::is_empty(Root / "cwd")},
        {"nothing is left in the temporary folder", fs::is_empty(Root / "tmp")},
        {"a target's temporary files lie in the build folder",
         fs::is_directory(build / "tmp/fuzz_crashing") && !fs::is_empty(build / "tmp/fuzz_crashing")},
        {"a target's temporary folder is emptied before it runs", !fs::exists(build / "tmp/fuzz_passing/stale")},
        {"a passing target's result is shown", output.find("fuzz: fuzz_passing: Done 5 runs in 1 second(s)") != std::string::npos},
        {"a target grows its corpus in the build folder", passingArgs.find((build / "corpus/fuzz_passing").string() + "\n") != std::string::npos},
        {"a target gets its own seeds", passingArgs.find((Root / "seeds/fuzz_passing").string() + "\n") != std::string::npos},
        {"a target gets the stage's options", passingArgs.find("-max_len=64\n") != std::string::npos},
        {"a target without seeds gets none", ReadText(build / "fuzz_crashing.args").find("seeds") == std::string::npos},
        {"a file that is not executable is no target", !fs::exists(build / "fuzz_notes.txt.args")},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds) << c.what << "\n" << output.substr(0, 2000);
}

// The build folder exists but is empty. Having nothing to run must count as a failure, or a build
// that made no targets would pass unnoticed.
TEST_F(FuzzStage, StageWithoutTargetsFails)
{
    std::string output;
    EXPECT_EQ(Run(output), 1);
    EXPECT_NE(output.find("no fuzz_* target"), std::string::npos) << output;
}

} // namespace
