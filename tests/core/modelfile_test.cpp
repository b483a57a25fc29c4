// The model file: exact layout, lenient reading of what the layout allows,
// and a clear failure (never an out-of-bounds read) for everything else.
#include "model/modelfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "support/modelbuilder.h"

namespace zova {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Model sampleModel() {
    TBranchRecord b{-3.25, 120.5, 1000, 45, 1.5, 300, 12.5, 0.25};
    TBranchRecord longer = b;
    longer.length = 2500;
    return testing::ModelBuilder()
        .branch(b)
        .branch(longer)
        .jobname("Western Scheldt estuary 2026 x")  // 30 characters
        .run("01/01/2000", "06:00", "60", "10", "2")
        .river("150")
        .text("zo_1", "0.1")
        .text("am2_1", "1.75")
        .text("gm2_2", "-12.5")
        .text("Edit21", "H3")
        .text("Edit16", "M2 - A")
        .applyBoundaryB()
        .includeN2K2P1();
}

std::optional<ModelReadError> readBytes(const Bytes& bytes, Model& into) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return readModel(in, into);
}

// A 38-byte name/text record.
Bytes record(std::string_view cls, std::string_view name, std::string_view text) {
    Bytes r(kNameTextSize, 0);
    r[0] = static_cast<std::uint8_t>(cls.size());
    std::memcpy(&r[1], cls.data(), cls.size());
    r[11] = static_cast<std::uint8_t>(name.size());
    std::memcpy(&r[12], name.data(), name.size());
    r[27] = static_cast<std::uint8_t>(text.size());
    std::memcpy(&r[28], text.data(), text.size());
    return r;
}

void putInt(Bytes& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// A file of n branch records (lengths 1000 each), then the given records and flags.
Bytes fileWith(int n, const std::vector<Bytes>& records, Bytes tail = {0, 0}) {
    Bytes b(4, 0);
    putInt(b, 0, n);
    for (int i = 0; i < n; ++i) {
        TBranchRecord r{-5, 100, 1000, 50, 0, 0, 0, 0};
        for (int f = 0; f < 8; ++f) {
            double v = r.field(f);
            std::uint8_t raw[8];
            std::memcpy(raw, &v, 8);
            b.insert(b.end(), raw, raw + 8);
        }
    }
    const std::size_t mAt = b.size();
    b.resize(b.size() + 4);
    putInt(b, mAt, static_cast<std::int32_t>(records.size()));
    for (const Bytes& r : records) b.insert(b.end(), r.begin(), r.end());
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

TEST(ModelFile, WritesTheExactLayout) {
    Model m;
    m.clearInputs();
    const Bytes empty = encodeModel(m);
    ASSERT_EQ(empty.size(), 3990u);  // 61 records, the two masks, two flags
    EXPECT_EQ(empty[0], 61);
    EXPECT_EQ(empty[3908], 2);  // M
    EXPECT_EQ(Bytes(empty.begin() + 3912, empty.begin() + 3912 + 38),
              record("TMaskEdit", "MaskEdit21", kEmptyTimeMask));
    EXPECT_EQ(Bytes(empty.begin() + 3950, empty.begin() + 3950 + 38),
              record("TMaskEdit", "MaskEdit20", kEmptyDateMask));

    m.setText("Edit64", "150");
    m.applyBoundaryB = true;
    const Bytes withRiver = encodeModel(m);
    ASSERT_EQ(withRiver.size(), 3990u + 38);
    // Fixed order: MaskEdit21, Edit67, MaskEdit20, Edit64, ...
    EXPECT_EQ(Bytes(withRiver.begin() + 3988, withRiver.begin() + 3988 + 38), record("TEdit", "Edit64", "150"));
    EXPECT_EQ(withRiver[withRiver.size() - 2], 1);
    EXPECT_EQ(withRiver[withRiver.size() - 1], 0);
}

TEST(ModelFile, RoundTripKeepsEverythingButCutsTextsToTen) {
    const Model original = sampleModel();
    Model back;
    back.clearInputs();
    ASSERT_FALSE(readBytes(encodeModel(original), back).has_value());
    Model expected = original;
    expected.setText("jobname", "Western Sc");
    EXPECT_EQ(back, expected);
}

TEST(ModelFile, ReadsLenientlyWhatTheLayoutAllows) {
    const std::vector<Bytes> records = {
        record("TEdit", "EDIT64", "100"),       // letter case ignored
        record("TEdit", "NoSuchField", "x"),    // skipped
        record("TEdit", "Edit64", "200"),       // later duplicate wins
        record("TComboBox", "ComboBox1", "7"),  // not a list value, still taken
        record("", "zo_1", "-1.5"),
    };
    Model m;
    m.clearInputs();
    const Bytes trailing = {1, 1, 0xde, 0xad};  // bytes after the flags are ignored
    ASSERT_FALSE(readBytes(fileWith(3, records, trailing), m).has_value());
    EXPECT_EQ(m.branches.count(), 3);  // fewer than 61 records
    EXPECT_EQ(m.text("Edit64"), "200");
    EXPECT_EQ(m.text("ComboBox1"), "7");
    EXPECT_EQ(m.text("zo_1"), "-1.5");
    EXPECT_EQ(m.text("MaskEdit20"), kEmptyDateMask);
    EXPECT_TRUE(m.applyBoundaryB);
    EXPECT_TRUE(m.includeN2K2P1);
}

TEST(ModelFile, EveryTruncationFailsWithTheReadMessageAndKeepsWhatWasRead) {
    const Bytes full = encodeModel(sampleModel());
    for (std::size_t len = 0; len < full.size(); ++len) {
        Model m;
        m.clearInputs();
        auto err = readBytes(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len)), m);
        ASSERT_TRUE(err.has_value()) << len;
        ASSERT_EQ(err->message(), "HD read failure encoutered: EReadError:  Stream read error") << len;
        if (len >= 4 + 64 * 2) {
            ASSERT_EQ(m.branches.count(), 2) << len;
        }
    }
}

TEST(ModelFile, RefusesCountsAndTextsOutsideTheLayout) {
    auto failsWith = [](Bytes bytes, const std::string& text) {
        Model m;
        m.clearInputs();
        auto err = readBytes(bytes, m);
        ASSERT_TRUE(err.has_value()) << text;
        EXPECT_EQ(err->message(), "HD read failure encoutered: EReadError:  " + text);
        EXPECT_LE(m.branches.count(), kMaxBranches);
    };
    failsWith(fileWith(-1, {}), "Invalid number of branch records: -1");
    Bytes tooMany = fileWith(61, {});
    putInt(tooMany, 0, 62);
    failsWith(tooMany, "Invalid number of branch records: 62");
    Bytes negativeM = fileWith(2, {});
    putInt(negativeM, 4 + 64 * 2, -5);
    failsWith(negativeM, "Invalid number of field records: -5");
    Bytes hugeM = fileWith(2, {record("TEdit", "Edit64", "1")});
    putInt(hugeM, 4 + 64 * 2, 0x7fffffff);
    failsWith(hugeM, "Stream read error");
    Bytes longText = record("TEdit", "Edit64", "1");
    longText[27] = 11;
    failsWith(fileWith(1, {longText}), "Invalid text length in field record 1");
    Bytes longName = record("TEdit", "Edit64", "1");
    longName[11] = 200;
    failsWith(fileWith(1, {longName}), "Invalid text length in field record 1");
    Bytes nan = fileWith(2, {});
    const double bad = std::nan("");
    std::memcpy(&nan[4 + 64 + 8], &bad, 8);  // width of branch 2
    failsWith(nan, "Invalid number in branch record 2");
    failsWith(fileWith(51, {}), "More than 50 branches in the file");
}

TEST(ModelFile, NormalisesSlotsAfterTheEndMarker) {
    Bytes bytes = fileWith(4, {});
    std::memset(&bytes[4 + 64 + 16], 0, 8);  // length of branch 2: the list ends there
    Model m;
    m.clearInputs();
    ASSERT_FALSE(readBytes(bytes, m).has_value());
    EXPECT_EQ(m.branches.count(), 1);
    for (int i = 1; i < kBranchSlots; ++i) EXPECT_EQ(m.branches.records[i], TBranchRecord{}) << i;

    // The same when the file ends inside the branch records.
    Bytes cut(bytes.begin(), bytes.begin() + 4 + 64 * 3 + 10);
    Model partial;
    ASSERT_TRUE(readBytes(cut, partial).has_value());
    EXPECT_EQ(partial.branches.count(), 1);
    for (int i = 1; i < kBranchSlots; ++i) EXPECT_EQ(partial.branches.records[i], TBranchRecord{}) << i;
    Bytes manyCut = fileWith(55, {});
    manyCut.resize(4 + 64 * 54 + 3);
    Model many;
    ASSERT_TRUE(readBytes(manyCut, many).has_value());
    EXPECT_EQ(many.branches.count(), 0) << "more than 50 branches never reach the table";
}

class ModelFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zova-modelfile-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ModelFileOnDisk, SaveAsThenOpenGivesTheSameModel) {
    const std::string path = (dir / "model.zvf").string();
    ASSERT_FALSE(writeModelFile(path, sampleModel(), false).has_value());
    Model back;
    back.applyBoundaryB = false;
    ASSERT_EQ(loadModelFile(path, back).status, LoadStatus::Loaded);
    EXPECT_EQ(back.text("jobname"), "Western Sc");
    EXPECT_EQ(back.branches.count(), 2);
    EXPECT_TRUE(back.applyBoundaryB);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(ModelFileOnDisk, SaveNeedsAnExistingFileAndReplacesItWhole) {
    const std::string path = (dir / "model.zvf").string();
    auto err = writeModelFile(path, sampleModel(), true);
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(*err, "Cannot open file \"" + path + "\". No such file or directory");
    EXPECT_FALSE(fs::exists(path));

    { std::ofstream(path, std::ios::binary) << std::string(10000, 'x'); }
    ASSERT_FALSE(writeModelFile(path, sampleModel(), true).has_value());
    EXPECT_EQ(fs::file_size(path), encodeModel(sampleModel()).size());
}

TEST_F(ModelFileOnDisk, AFailedWriteLeavesTheOldFileInPlace) {
    const fs::path path = dir / "model.zvf";
    ASSERT_FALSE(writeModelFile(path.string(), sampleModel(), false).has_value());
    const auto before = fs::file_size(path);
    fs::create_directory(path.string() + ".zova-save");  // the temporary cannot be created
    EXPECT_TRUE(writeModelFile(path.string(), Model{}, true).has_value());
    EXPECT_EQ(fs::file_size(path), before);
    EXPECT_TRUE(writeModelFile((dir / "missing" / "x.zvf").string(), Model{}, false).has_value());
}

TEST_F(ModelFileOnDisk, OpenReportsMissingAndUnreadableFiles) {
    Model m;
    m.setText("Edit64", "99");
    const LoadResult missing = loadModelFile((dir / "none.zvf").string(), m);
    EXPECT_EQ(missing.status, LoadStatus::NotFound);
    EXPECT_EQ(missing.message, "File does not exist.");
    EXPECT_EQ(m.text("Edit64"), "") << "Open clears the model before the dialog";

    const fs::path cut = dir / "cut.zvf";
    const Bytes bytes = encodeModel(sampleModel());
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 3000);
    const LoadResult partial = loadModelFile(cut.string(), m);
    EXPECT_EQ(partial.status, LoadStatus::ReadFailed);
    EXPECT_EQ(m.branches.count(), 2) << "what was read stays";
}

}  // namespace
}  // namespace zova
