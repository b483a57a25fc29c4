// Observation files and the list beside a model: what reads, what is refused
// (with the file's name and the line's number), the list's round trip through
// a real file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <variant>

#include <unistd.h>

#include "compare/observations.h"
#include "support/childprocess.h"
#include "text/datetime.h"

namespace zova::compare {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Turns calendar fields into a Moment through a DayTime: the day number comes from encodeDate and
// the milliseconds into the day from the time. For example, 00:10 gives 600000.
Moment at(int year, int month, int day, int hour, int minute, int second = 0) {
    return momentOf(DayTime{encodeDate(year, month, day), ((hour * 60 + minute) * 60 + second) * 1000LL});
}

// Parses under the name "gauge.csv". On a ReadError it records a test failure carrying the message
// and returns an empty list, so later size checks fail with that message shown.
std::vector<Measurement> measurementsOf(std::string_view text) {
    auto parsed = parseObservations(text, "gauge.csv");
    if (const auto* error = std::get_if<ReadError>(&parsed)) ADD_FAILURE() << error->message;
    const auto* m = std::get_if<std::vector<Measurement>>(&parsed);
    return m ? *m : std::vector<Measurement>{};
}

std::string errorOf(std::string_view text, std::string_view name = "gauge.csv") {
    auto parsed = parseObservations(text, name);
    const auto* error = std::get_if<ReadError>(&parsed);
    // The fallback text contains none of the substrings the tests look for, so a text that
    // unexpectedly parses makes those checks fail.
    return error ? error->message : "(read without error)";
}

struct TempDir {
    fs::path path;
    TempDir() {
        // The folder name includes the process id. Any leftover folder is removed first, so files
        // from an earlier run under the same id do not show up.
        path = fs::temp_directory_path() / ("zova-observations-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name, std::string_view content) const {
        // Writes in binary so CRLF line ends reach the file unchanged. Subfolders must already
        // exist, which is why "gauges" is created before it is used.
        std::ofstream(path / name, std::ios::binary) << content;
        return (path / name).string();
    }
};

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ObservationFile, ReadsMeasurementsAfterAHeaderAndBetweenBlankLines) {
    // A first line that is no measurement is skipped as a header. Blank or space-only lines are
    // skipped, LF and CRLF both end lines, spaces around the level are allowed, levels may use an
    // exponent, and times may carry seconds.
    const auto m = measurementsOf(
        "date/time,level\r\n"
        "01/03/2026 00:10,1.25\r\n"
        "\r\n"
        "01/03/2026 00:20, -0.5 \r\n"
        "   \n"
        "02/03/2026 13:07:30,2e-1\n");
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].time, at(2026, 3, 1, 0, 10));
    EXPECT_EQ(m[0].level, 1.25);
    EXPECT_EQ(m[1].time, at(2026, 3, 1, 0, 20));
    EXPECT_EQ(m[1].level, -0.5);
    EXPECT_EQ(m[2].time, at(2026, 3, 2, 13, 7, 30));
    EXPECT_EQ(m[2].level, 0.2);
}

TEST(ObservationFile, AFirstLineThatIsAMeasurementCountsAndTheOrderIsTheTimes) {
    // The measurements are expected to come back sorted by time, with equal times keeping their
    // order from the file.
    const auto m = measurementsOf("01/03/2026 02:00,3\n01/03/2026 00:00,1\n01/03/2026 01:00,2\n01/03/2026 01:00,2.5");
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].level, 1);
    EXPECT_EQ(m[1].level, 2);  // same moment: the file's order
    EXPECT_EQ(m[2].level, 2.5);
    EXPECT_EQ(m[3].level, 3);
    EXPECT_EQ(m[3].time, at(2026, 3, 1, 2, 0));
}

TEST(ObservationFile, AByteOrderMarkIsNoPartOfTheFirstLine) {
    // The byte order mark is skipped, so the first line still reads as the measurement with level
    // 1.
    const auto m = measurementsOf(
        "\xEF\xBB\xBF"
        "01/03/2026 00:00,1\r\n01/03/2026 00:10,2\r\n");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].level, 1);
}

TEST(ObservationFile, AnEmptyFileOrAHeaderAloneHoldsNoMeasurement) {
    EXPECT_TRUE(measurementsOf("").empty());
    EXPECT_TRUE(measurementsOf("time,level\r\n").empty());
}

TEST(ObservationFile, RefusesALineThatDoesNotReadWithTheFileAndTheLineNumber) {
    struct Case {
        const char* line;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"01/03/2026 00:20;1.5", "a semicolon"},
        {"01/03/2026 00:20,1,5", "a decimal comma"},
        {"01/03/2026 00:20,", "no level"},
        {"01/03/2026 00:20,high", "a level that is no number"},
        {"01/03/2026 00:20,inf", "a level that is no finite number"},
        {"01/03/2026,1.5", "no time"},
        {"01/03/2026 24:00,1.5", "no time of the day"},
        {"31/02/2026 00:20,1.5", "no calendar date"},
        {"2026-03-01 00:20,1.5", "another date form"},
        {"01/03/2026 00:20 1.5", "no comma"},
        {"date/time,level", "a second header"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("level at H5\r\n01/03/2026 00:10,1.25\r\n\r\n") + c.line + "\r\n";
        const std::string message = errorOf(text, "/data/h5.csv");
        EXPECT_THAT(message, HasSubstr("\"/data/h5.csv\"")) << c.why;
        EXPECT_THAT(message, HasSubstr("line 4,")) << c.why;
        EXPECT_THAT(message, HasSubstr(c.line)) << c.why;
    }
    // After a blank first line the first text line is no longer the first line.
    EXPECT_THAT(errorOf("\nheader\n01/03/2026 00:10,1\n"), HasSubstr("line 2,"));
    // The whole message form: the file quoted after "from", the line number, the line quoted, and
    // the expected form of a line.
    EXPECT_EQ(
        errorOf("Cannot read observations\n01/03/2026 00:10,1\n01/03/2026 00:20,x\n"),
        "Cannot read observations from \"gauge.csv\": line 3, \"01/03/2026 00:20,x\", is not dd/mm/yyyy hh:mm,LEVEL.");
}

TEST(ObservationFile, ItsTextReadsBackAsTheSameMeasurements) {
    const std::vector<Measurement> m = {
        {at(2026, 3, 1, 0, 0), 1.234}, {at(2026, 3, 1, 0, 10), -0.5}, {at(2026, 12, 31, 23, 50), 0.0}};
    // The header is written first, then one line per measurement with the level at the given three
    // decimals, each ending in CRLF. These levels have at most three decimals, so they read back
    // equal.
    const std::string text = observationFileText(m, "dd/mm/yyyy hh:mm,synthetic water level (m)", 3);
    EXPECT_EQ(text,
              "dd/mm/yyyy hh:mm,synthetic water level (m)\r\n01/03/2026 00:00,1.234\r\n01/03/2026 00:10,-0.500\r\n"
              "31/12/2026 23:50,0.000\r\n");
    const auto back = measurementsOf(text);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(back[i].time, m[i].time);
        EXPECT_EQ(back[i].level, m[i].level);
    }
}

// Measurements at the exact moments of rows that lie between minutes (or
// between seconds) are written with their seconds and milliseconds, and read
// back to the same moments.
TEST(ObservationFile, MomentsBetweenMinutesKeepTheirSecondsAndMilliseconds) {
    // Three steps of 6000/11 s make 545.45 s, which is 9 min 5.45 s and rounds to 455 ms. Adding
    // 545 more lands exactly on 00:09:06.
    const Moment row2 = at(2026, 3, 1, 0, 9, 5) + 455;  // 3.3 calculations per 10 minutes
    const std::vector<Measurement> m = {
        {at(2026, 3, 1, 0, 0), 1.5}, {at(2026, 3, 1, 0, 8, 20), 1.25}, {row2, -0.125}, {row2 + 545, 2}};
    const std::string text = observationFileText(m, "date/time,level", 3);
    // The expected times drop zero seconds and zero milliseconds, so only the moments between
    // whole seconds carry a fraction.
    EXPECT_EQ(text,
              "date/time,level\r\n01/03/2026 00:00,1.500\r\n01/03/2026 00:08:20,1.250\r\n"
              "01/03/2026 00:09:05.455,-0.125\r\n01/03/2026 00:09:06,2.000\r\n");
    const auto back = measurementsOf(text);
    ASSERT_EQ(back.size(), m.size());
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(back[i].time, m[i].time) << i;
        EXPECT_EQ(back[i].level, m[i].level) << i;
    }
    // A one-digit fraction ".4" reads as 400 ms. A four-digit fraction is refused on its line.
    EXPECT_EQ(measurementsOf("01/03/2026 00:09:05.4,1\n")[0].time, at(2026, 3, 1, 0, 9, 5) + 400);
    EXPECT_THAT(errorOf("01/03/2026 00:09,1\n01/03/2026 00:09:05.4555,1\n"), HasSubstr("line 2,"))
        << "no finer than the millisecond";
}

TEST(ObservationFile, ReadsAFileForItsNodeAndNamesAFileThatIsNotThere) {
    TempDir dir;
    const std::string path = dir.file("h3.csv", "time,level\n01/03/2026 00:00,0.75\n");
    // The series carries the node number and path exactly as given.
    auto read = readObservationFile(path, 3);
    ASSERT_TRUE(std::holds_alternative<ObservationSeries>(read));
    const ObservationSeries& s = std::get<ObservationSeries>(read);
    EXPECT_EQ(s.node, 3);
    EXPECT_EQ(s.path, path);
    ASSERT_EQ(s.measurements.size(), 1u);
    EXPECT_EQ(s.measurements[0].level, 0.75);

    const std::string missing = (dir.path / "none.csv").string();
    auto absent = readObservationFile(missing, 3);
    ASSERT_TRUE(std::holds_alternative<ReadError>(absent));
    EXPECT_THAT(std::get<ReadError>(absent).message, HasSubstr("\"" + missing + "\""));
    // A folder path is refused like a missing file.
    auto folder = readObservationFile(dir.path.string(), 3);
    ASSERT_TRUE(std::holds_alternative<ReadError>(folder));

    const std::string bad = dir.file("bad.csv", "01/03/2026 00:00,0.75\n01/03/2026 00:10,0..8\n");
    auto refused = readObservationFile(bad, 3);
    ASSERT_TRUE(std::holds_alternative<ReadError>(refused));
    EXPECT_THAT(std::get<ReadError>(refused).message, HasSubstr("\"" + bad + "\": line 2,"));
}

// ---- The list beside a model ----------------------------------------------

TEST(ObservationList, ReadsNodeAndPathLinesAndRefusesOthersByLine) {
    // Each line is node "=" path. The split is at the first "=", so the path may hold "=" and
    // spaces, while spaces around both parts are dropped. Blank lines are skipped.
    auto parsed = parseObservationList("5=h5.csv\r\n\r\n 12 = /data/a=b 2.csv \n", "m.zvf.observations");
    ASSERT_TRUE(std::holds_alternative<std::vector<ObservationEntry>>(parsed));
    EXPECT_EQ(std::get<std::vector<ObservationEntry>>(parsed),
              (std::vector<ObservationEntry>{{5, "h5.csv"}, {12, "/data/a=b 2.csv"}}));

    // Refused lines: no "=", no node, an empty or blank path, node zero or negative, and a node
    // that is not a whole number.
    for (const char* line : {"h5.csv", "=h5.csv", "5=", "5=  ", "0=h5.csv", "-1=h5.csv", "x=h5.csv", "5.5=h5.csv"}) {
        auto refused = parseObservationList(std::string("5=h5.csv\n") + line + "\n", "m.zvf.observations");
        ASSERT_TRUE(std::holds_alternative<ReadError>(refused)) << line;
        EXPECT_THAT(std::get<ReadError>(refused).message, HasSubstr("\"m.zvf.observations\": line 2,")) << line;
    }
}

TEST(ObservationList, GoesBesideTheModelAndComesBackAsItWasWritten) {
    TempDir dir;
    const std::string model = (dir.path / "estuary.zvf").string();
    // The list's path is the model's path with ".observations" added.
    EXPECT_EQ(observationListPath(model), model + ".observations");

    // No list: none to read, and an empty one is not written.
    auto none = readObservationList(model);
    ASSERT_TRUE(std::holds_alternative<std::vector<ObservationEntry>>(none));
    EXPECT_TRUE(std::get<std::vector<ObservationEntry>>(none).empty());
    // With no list present, writing an empty one creates no file.
    EXPECT_EQ(writeObservationList(model, {}), std::nullopt);
    EXPECT_FALSE(fs::exists(model + ".observations"));

    const std::vector<ObservationEntry> entries = {{5, "gauges/h5.csv"}, {11, "/elsewhere/h11 2026.csv"}};
    ASSERT_EQ(writeObservationList(model, entries), std::nullopt);
    EXPECT_EQ(contentOf(model + ".observations"), "5=gauges/h5.csv\r\n11=/elsewhere/h11 2026.csv\r\n");
    auto back = readObservationList(model);
    ASSERT_TRUE(std::holds_alternative<std::vector<ObservationEntry>>(back));
    EXPECT_EQ(std::get<std::vector<ObservationEntry>>(back), entries);
    // Nothing but the model's list in the folder: no temporary left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

    // Emptied: the list stays, empty, and reads as no entries.
    ASSERT_EQ(writeObservationList(model, {}), std::nullopt);
    EXPECT_EQ(contentOf(model + ".observations"), "");

    // Overwrites the list with a second line whose node is no number.
    dir.file("estuary.zvf.observations", "5=h5.csv\nfive=h5.csv\n");
    auto refused = readObservationList(model);
    ASSERT_TRUE(std::holds_alternative<ReadError>(refused));
    EXPECT_THAT(std::get<ReadError>(refused).message, HasSubstr("estuary.zvf.observations\": line 2,"));
}

// Writes the list in a child process with an ordinary user's rights (as
// nobody when the tests run as root, who is refused nothing by permissions)
// and hands back what writeObservationList returned there.
std::optional<std::string> writeListAsUser(const std::string& model, const std::vector<ObservationEntry>& entries) {
    // The child's reply is empty if it could not drop its rights, "K" if the write succeeded, or
    // "E" followed by the error message.
    const auto reply = testing::inChildProcess([&] {
        if (!testing::becomeNobody()) return std::string();
        const auto result = writeObservationList(model, entries);
        return result ? "E" + *result : std::string("K");
    });
    // An empty or missing reply becomes a failure text, so the checks on the message then fail and
    // show it.
    if (!reply || reply->empty()) return "the child process failed";
    if ((*reply)[0] == 'K') return std::nullopt;
    return reply->substr(1);
}

TEST(ObservationList, AFailedWriteKeepsTheOldListWhole) {
    TempDir dir;
    const std::string model = (dir.path / "estuary.zvf").string();
    ASSERT_EQ(writeObservationList(model, {{5, "h5.csv"}}), std::nullopt);
    // The list becomes read-only even for its owner.
    fs::permissions(model + ".observations", fs::perms::owner_read, fs::perm_options::replace);
    // Its user's own read-only list in its own folder.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir.path.c_str(), testing::kNobody, testing::kNogroup), 0);
        ASSERT_EQ(::chown((model + ".observations").c_str(), testing::kNobody, testing::kNogroup), 0);
    }
    const auto failure = writeListAsUser(model, {{7, "h7.csv"}});
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, HasSubstr("estuary.zvf.observations\". Permission denied"));
    // After the refused write, the old list is expected unchanged.
    EXPECT_EQ(contentOf(model + ".observations"), "5=h5.csv\r\n");
}

TEST(ObservationList, AListThatCannotBeWrittenIsNamedWithTheReason) {
    TempDir dir;
    // The folder "gone" is never created.
    const std::string model = (dir.path / "gone" / "estuary.zvf").string();
    const auto failure = writeObservationList(model, {{5, "h5.csv"}});
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, HasSubstr("gone/estuary.zvf.observations"));
    EXPECT_THAT(*failure, HasSubstr("No such file or directory"));
}

TEST(ObservationList, ItsFilesAreReadBesideTheModelUnlessTheirPathIsAbsolute) {
    TempDir dir;
    fs::create_directories(dir.path / "gauges");
    dir.file("gauges/h2.csv", "01/03/2026 00:00,1\n01/03/2026 00:10,2\n");
    const std::string absolute = dir.file("h4.csv", "01/03/2026 00:00,4\n");
    const std::string model = (dir.path / "estuary.zvf").string();
    // A relative path is joined to the model's folder; an absolute path stays as it is.
    EXPECT_EQ(resolvedObservationPath(model, "gauges/h2.csv"), (dir.path / "gauges/h2.csv").string());
    EXPECT_EQ(resolvedObservationPath(model, absolute), absolute);

    auto read = readListedObservations(model, {{2, "gauges/h2.csv"}, {4, absolute}});
    ASSERT_TRUE(std::holds_alternative<std::vector<ObservationSeries>>(read));
    const auto& series = std::get<std::vector<ObservationSeries>>(read);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].node, 2);
    EXPECT_EQ(series[0].measurements.size(), 2u);
    EXPECT_EQ(series[1].node, 4);
    EXPECT_EQ(series[1].measurements[0].level, 4);

    // One missing file turns the whole read into a ReadError naming that file.
    auto missing = readListedObservations(model, {{2, "gauges/h2.csv"}, {3, "gauges/h3.csv"}});
    ASSERT_TRUE(std::holds_alternative<ReadError>(missing));
    EXPECT_THAT(std::get<ReadError>(missing).message, HasSubstr("h3.csv"));
}

TEST(ObservationList, ANodeTheModelDoesNotHaveIsNamedWithItsFile) {
    const std::vector<ObservationSeries> series = {{1, "a.csv", {}}, {21, "b.csv", {}}};
    // The second argument is the model's node count. Nodes must lie from 1 to that count, so node
    // 21 passes with 21 nodes and fails with 20, and node 0 is refused too.
    EXPECT_EQ(nodeOutsideModel(series, 21), std::nullopt);
    EXPECT_EQ(nodeOutsideModel(series, 20), "Node 21 of \"b.csv\" is not a node of the model (nodes 1 to 20).");
    EXPECT_THAT(nodeOutsideModel({{0, "c.csv", {}}}, 20).value_or(""), HasSubstr("Node 0 of \"c.csv\""));
}

TEST(Moments, AreMillisecondsSinceTheDayZeroAndPrintAsTheTablesLabels) {
    EXPECT_EQ(momentOf(DayTime{0, 0}), 0);
    // 31/12/1899 00:01 is one day and one minute after moment 0, so day zero is the day before.
    EXPECT_EQ(at(1899, 12, 31, 0, 1), kMillisecondsPerDay + 60'000);
    EXPECT_EQ(momentText(at(2026, 3, 1, 7, 5)), "01/03/2026 07:05");
    // A negative moment splits into day -1 and the milliseconds from midnight, here 23:59.
    const DayTime before = dayTimeOf(-60'000);  // 29/12/1899 23:59
    EXPECT_EQ(before.days, -1);
    EXPECT_EQ(before.ms, kMillisecondsPerDay - 60'000);
}

}  // namespace
}  // namespace zova::compare
