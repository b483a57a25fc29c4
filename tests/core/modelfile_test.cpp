// The model file: exact layout, lenient reading of what the layout allows,
// and a clear failure (never an out-of-bounds read) for everything else.
#include "model/modelfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/childprocess.h"
#include "support/modelbuilder.h"

namespace zova {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Two branches that differ only in length, a 30-character job name (three times what a text slot
// holds) and both flags set, so the round trip has something to cut and every part of the layout
// is filled.
Model sampleModel() {
    // The third value is the length; a zero length ends the branch list, as
    // NormalisesSlotsAfterTheEndMarker shows.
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

// Wraps the bytes in a string stream so readModel can be driven with any hand-made or cut byte run
// without touching the disk.
std::optional<ModelReadError> readBytes(const Bytes& bytes, Model& into) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return readModel(in, into);
}

// A 38-byte name/text record.
Bytes record(std::string_view cls, std::string_view name, std::string_view text) {
    // Byte 0 with 1–10 holds the class name, byte 11 with 12–26 the field name, and byte 27 with
    // 28–37 the text. Each is a length byte before its characters, with zeros after. Callers keep
    // to 10, 15 and 10 characters so each stays in its slot.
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
    // Little-endian whatever the host: 62 becomes 3E 00 00 00, and −5, through its unsigned form,
    // becomes FB FF FF FF.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// A file of n branch records (lengths 1000 each), then the given records and flags.
Bytes fileWith(int n, const std::vector<Bytes>& records, Bytes tail = {0, 0}) {
    Bytes b(4, 0);
    putInt(b, 0, n);
    for (int i = 0; i < n; ++i) {
        TBranchRecord r{-5, 100, 1000, 50, 0, 0, 0, 0};
        // Each record is eight doubles copied in host byte order, 64 bytes, so branch k (from 1)
        // starts at 4 + 64 × (k − 1), and its width, the second double, starts 8 bytes further on.
        for (int f = 0; f < 8; ++f) {
            double v = r.field(f);
            std::uint8_t raw[8];
            std::memcpy(raw, &v, 8);
            b.insert(b.end(), raw, raw + 8);
        }
    }
    // The field-record count sits right after the branches, at 4 + 64 × n, the offset the tests
    // below overwrite as 4 + 64 * 2.
    const std::size_t mAt = b.size();
    b.resize(b.size() + 4);
    putInt(b, mAt, static_cast<std::int32_t>(records.size()));
    for (const Bytes& r : records) b.insert(b.end(), r.begin(), r.end());
    // The default tail is the two flag bytes, both 0.
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

TEST(ModelFile, WritesTheExactLayout) {
    Model m;
    m.clearInputs();
    // From cleared inputs only the two mask records are written, so M is 2.
    const Bytes empty = encodeModel(m);
    ASSERT_EQ(empty.size(), 3990u);  // 61 records, the two masks, two flags
    EXPECT_EQ(empty[0], 61);
    // The branch slots always number 61, so M starts at 4 + 61 × 64 = 3908, the records at 3912
    // and 3950, and the flags at 3988.
    EXPECT_EQ(empty[3908], 2);  // M
    EXPECT_EQ(Bytes(empty.begin() + 3912, empty.begin() + 3912 + 38),
              record("TMaskEdit", "MaskEdit21", kEmptyTimeMask));
    EXPECT_EQ(Bytes(empty.begin() + 3950, empty.begin() + 3950 + 38),
              record("TMaskEdit", "MaskEdit20", kEmptyDateMask));

    m.setText("Edit64", "150");
    m.applyBoundaryB = true;
    // Edit67 is still empty, so Edit64 follows MaskEdit20 directly at 3912 + 2 × 38 = 3988 and
    // pushes the flags 38 bytes on.
    const Bytes withRiver = encodeModel(m);
    ASSERT_EQ(withRiver.size(), 3990u + 38);
    // Fixed order: MaskEdit21, Edit67, MaskEdit20, Edit64, ...
    EXPECT_EQ(Bytes(withRiver.begin() + 3988, withRiver.begin() + 3988 + 38), record("TEdit", "Edit64", "150"));
    // Flag order: applyBoundaryB first, then includeN2K2P1.
    EXPECT_EQ(withRiver[withRiver.size() - 2], 1);
    EXPECT_EQ(withRiver[withRiver.size() - 1], 0);
}

TEST(ModelFile, RoundTripKeepsEverythingButCutsTextsToTen) {
    const Model original = sampleModel();
    Model back;
    // Cleared first, so no default value can make the comparison pass on its own.
    back.clearInputs();
    ASSERT_FALSE(readBytes(encodeModel(original), back).has_value());
    Model expected = original;
    // The job name keeps its first ten characters; every other text already fits.
    expected.setText("jobname", "Western Sc");
    EXPECT_EQ(back, expected);
}

TEST(ModelFile, ReadsLenientlyWhatTheLayoutAllows) {
    // Records are matched by field name, so order, letter case and unknown names decide nothing
    // else.
    const std::vector<Bytes> records = {
        record("TEdit", "EDIT64", "100"),       // letter case ignored
        record("TEdit", "NoSuchField", "x"),    // skipped
        record("TEdit", "Edit64", "200"),       // later duplicate wins
        record("TComboBox", "ComboBox1", "7"),  // not a list value, still taken
        record("", "zo_1", "-1.5"),
    };
    Model m;
    m.clearInputs();
    // Both flag bytes are 1, followed by two bytes that must not be read as anything.
    const Bytes trailing = {1, 1, 0xde, 0xad};  // bytes after the flags are ignored
    ASSERT_FALSE(readBytes(fileWith(3, records, trailing), m).has_value());
    EXPECT_EQ(m.branches.count(), 3);  // fewer than 61 records
    EXPECT_EQ(m.text("Edit64"), "200");
    EXPECT_EQ(m.text("ComboBox1"), "7");
    EXPECT_EQ(m.text("zo_1"), "-1.5");
    // Absent from the file, so the value clearInputs left stays.
    EXPECT_EQ(m.text("MaskEdit20"), kEmptyDateMask);
    EXPECT_TRUE(m.applyBoundaryB);
    EXPECT_TRUE(m.includeN2K2P1);
}

TEST(ModelFile, EveryTruncationFailsWithTheReadMessageAndKeepsWhatWasRead) {
    const Bytes full = encodeModel(sampleModel());
    // Every prefix, from empty to one byte short, must fail, so no short read gets through
    // unnoticed.
    for (std::size_t len = 0; len < full.size(); ++len) {
        Model m;
        m.clearInputs();
        auto err = readBytes(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len)), m);
        ASSERT_TRUE(err.has_value()) << len;
        // The message must match exactly, spaces included.
        ASSERT_EQ(err->message(), "HD read failure encoutered: EReadError:  Stream read error") << len;
        // From 4 + 64 × 2 = 132 bytes both real branches are whole, and they stay in the model
        // though a later read fails.
        if (len >= 4 + 64 * 2) {
            ASSERT_EQ(m.branches.count(), 2) << len;
        }
    }
}

TEST(ModelFile, RefusesCountsAndTextsOutsideTheLayout) {
    // Each refusal must still leave at most kMaxBranches branches, whatever was read before it
    // stopped.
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
    // The 61 records are present and only the count claims 62, so the count itself is what is
    // refused.
    putInt(tooMany, 0, 62);
    failsWith(tooMany, "Invalid number of branch records: 62");
    Bytes negativeM = fileWith(2, {});
    putInt(negativeM, 4 + 64 * 2, -5);
    failsWith(negativeM, "Invalid number of field records: -5");
    Bytes hugeM = fileWith(2, {record("TEdit", "Edit64", "1")});
    // A count far past the records present: the read runs out and fails as a plain stream error,
    // not with a count message.
    putInt(hugeM, 4 + 64 * 2, 0x7fffffff);
    failsWith(hugeM, "Stream read error");
    Bytes longText = record("TEdit", "Edit64", "1");
    // 11 is one more than the 10-byte text slot holds. A name length of 200 is refused with the
    // same message, and records count from 1.
    longText[27] = 11;
    failsWith(fileWith(1, {longText}), "Invalid text length in field record 1");
    Bytes longName = record("TEdit", "Edit64", "1");
    longName[11] = 200;
    failsWith(fileWith(1, {longName}), "Invalid text length in field record 1");
    Bytes nan = fileWith(2, {});
    const double bad = std::nan("");
    // Branch 2 starts at 4 + 64 = 68, and its width, the second double, starts 8 bytes in.
    std::memcpy(&nan[4 + 64 + 8], &bad, 8);  // width of branch 2
    failsWith(nan, "Invalid number in branch record 2");
    // 51 branches fit the 61 slots of the layout but exceed the 50 the model takes.
    failsWith(fileWith(51, {}), "More than 50 branches in the file");
}

TEST(ModelFile, NormalisesSlotsAfterTheEndMarker) {
    Bytes bytes = fileWith(4, {});
    // Branch 2's length sits 16 bytes into it. Zeroing it makes branch 1 the last, so branches 3
    // and 4, though filled, must come back as default records.
    std::memset(&bytes[4 + 64 + 16], 0, 8);  // length of branch 2: the list ends there
    Model m;
    m.clearInputs();
    ASSERT_FALSE(readBytes(bytes, m).has_value());
    EXPECT_EQ(m.branches.count(), 1);
    for (int i = 1; i < kBranchSlots; ++i) EXPECT_EQ(m.branches.records[i], TBranchRecord{}) << i;

    // The same when the file ends inside the branch records.
    Bytes cut(bytes.begin(), bytes.begin() + 4 + 64 * 3 + 10);
    Model partial;
    // The cut falls 10 bytes into branch 4 (4 + 64 × 3 + 10). The read fails, but the end marker
    // in branch 2 still sets the count and clears the later slots.
    ASSERT_TRUE(readBytes(cut, partial).has_value());
    EXPECT_EQ(partial.branches.count(), 1);
    for (int i = 1; i < kBranchSlots; ++i) EXPECT_EQ(partial.branches.records[i], TBranchRecord{}) << i;
    Bytes manyCut = fileWith(55, {});
    // Cut 3 bytes into branch 55, with all 54 before it present.
    manyCut.resize(4 + 64 * 54 + 3);
    Model many;
    ASSERT_TRUE(readBytes(manyCut, many).has_value());
    EXPECT_EQ(many.branches.count(), 0) << "more than 50 branches never reach the table";
}

// Each test works in a folder named after the process, made in SetUp and removed in TearDown.
class ModelFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zova-modelfile-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Some tests leave folders at 0555. Giving directories back owner rights first lets
        // remove_all delete what is in them, and links are skipped so no permission is changed
        // through one.
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
            if (entry.is_directory() && !entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, ec);
        fs::remove_all(dir);
    }

    static constexpr uid_t kNobody = testing::kNobody;
    static constexpr gid_t kNogroup = testing::kNogroup;

    // Root is refused nothing by permissions: the checks that need a refusal
    // run as nobody when the tests run as root.
    static void dropPrivileges() {
        // Aborting ends the child without a reply, which saveInChild turns into "the child process
        // failed", so a check never runs as root by mistake.
        if (!testing::becomeNobody()) std::abort();
    }

    // Saves in a child process after `prepare` (which may lower its rights or
    // limits) and hands back what writeModelFile returned there.
    static std::optional<std::string> saveInChild(void (*prepare)(), const std::string& path, const Model& model,
                                                  bool mustExist) {
        // Lowered rights and limits stay in the child process, so later tests keep the rights and
        // limits they started with.
        const auto reply = testing::inChildProcess([&] {
            prepare();
            const auto result = writeModelFile(path, model, mustExist);
            // The reply is "K" on success or "E" followed by the message, so an error text can be
            // told apart from no error.
            return result ? "E" + *result : std::string("K");
        });
        // No reply, or an empty one, means the child did not finish normally.
        if (!reply || reply->empty()) return "the child process failed";
        if ((*reply)[0] == 'K') return std::nullopt;
        return reply->substr(1);
    }

    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The file holds exactly the bytes of the sample model.
    static ::testing::AssertionResult holdsSample(const fs::path& p) {
        // Compares every byte, so a file that still holds an old tail past the new content fails.
        const Bytes b = encodeModel(sampleModel());
        const std::string text = readFile(p);
        if (text == std::string(b.begin(), b.end())) return ::testing::AssertionSuccess();
        // Shows the size and only the first eight bytes, since the content is binary.
        return ::testing::AssertionFailure()
               << p << " holds " << text.size() << " other bytes (\"" << text.substr(0, 8) << "...\")";
    }
    static std::vector<std::string> namesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // Sorted so the listing compares the same way whatever order the folder gives.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The stat buffer is zeroed and the call's result is not checked, so a missing file reads as
    // all zeros.
    static struct stat statOf(const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st;
    }

    fs::path dir;
};

TEST_F(ModelFileOnDisk, SaveAsThenOpenGivesTheSameModel) {
    const std::string path = (dir / "model.zvf").string();
    // false is Save as: the file need not exist.
    ASSERT_FALSE(writeModelFile(path, sampleModel(), false).has_value());
    Model back;
    // Set against what the file holds, so only reading the flag can make it true again.
    back.applyBoundaryB = false;
    ASSERT_EQ(loadModelFile(path, back).status, LoadStatus::Loaded);
    EXPECT_EQ(back.text("jobname"), "Western Sc");
    EXPECT_EQ(back.branches.count(), 2);
    EXPECT_TRUE(back.applyBoundaryB);
    // The folder holds the model file alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(ModelFileOnDisk, SaveNeedsAnExistingFileAndReplacesItWhole) {
    const std::string path = (dir / "model.zvf").string();
    // true is Save: with no file there it fails, naming the path and the system's reason, and
    // creates nothing.
    auto err = writeModelFile(path, sampleModel(), true);
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(*err, "Cannot open file \"" + path + "\". No such file or directory");
    EXPECT_FALSE(fs::exists(path));

    { std::ofstream(path, std::ios::binary) << std::string(10000, 'x'); }
    // The old file is 10000 bytes, far longer than the model; the size check shows its tail was
    // cut, not left behind.
    ASSERT_FALSE(writeModelFile(path, sampleModel(), true).has_value());
    EXPECT_EQ(fs::file_size(path), encodeModel(sampleModel()).size());
}

TEST_F(ModelFileOnDisk, AFailedWriteLeavesTheOldFileInPlace) {
    const fs::path path = dir / "model.zvf";
    { std::ofstream(path, std::ios::binary) << "old content"; }
    // A file-size limit makes the write fail part way, as a full disk would.
    const auto failure = saveInChild(
        [] {
            // 1000 bytes is well under the 3990 even an empty model takes, so the write stops part
            // way.
            const rlimit limit{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // Ignoring SIGXFSZ turns the oversized write into an error returned to the writer,
            // instead of a signal that ends the child.
            std::signal(SIGXFSZ, SIG_IGN);
        },
        path.string(), sampleModel(), true);
    EXPECT_EQ(failure, "Cannot write file \"" + path.string() + "\". File too large");
    EXPECT_TRUE(readFile(path) == "old content") << "left as it was";
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"model.zvf"}) << "no temporary left";

    const std::string missing = (dir / "missing" / "x.zvf").string();
    // Save as into a folder that does not exist fails at creation, with "create" in the message.
    EXPECT_EQ(writeModelFile(missing, Model{}, false),
              "Cannot create file \"" + missing + "\". No such file or directory");
}

TEST_F(ModelFileOnDisk, KeepsTheModeAndOwnerOfTheFileItReplaces) {
    const fs::path path = dir / "model.zvf";
    // Each mode must come back unchanged after the file is replaced; 0444 runs only as root.
    for (const mode_t mode : {0600, 0640, 0604, 0660, 0444}) {
        fs::remove(path);
        { std::ofstream(path, std::ios::binary) << "old"; }
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            // As root the file is given to nobody, so keeping the owner shows up as a uid and gid
            // that differ from the writer's.
            ASSERT_EQ(::chown(path.c_str(), kNobody, kNogroup), 0);
        }
        if (mode == 0444 && !root) continue;  // only root may replace a read-only file
        ASSERT_EQ(writeModelFile(path.string(), sampleModel(), true), std::nullopt) << std::oct << mode;
        const struct stat st = statOf(path);
        // 07777 keeps the permission, set-id and sticky bits and drops the file-type bits.
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
        if (root) {
            EXPECT_EQ(st.st_uid, kNobody);
            EXPECT_EQ(st.st_gid, kNogroup);
        }
        EXPECT_TRUE(holdsSample(path));
    }
}

TEST_F(ModelFileOnDisk, SavesThroughSymbolicLinksIntoTheFileTheyName) {
    fs::create_directories(dir / "models");
    const fs::path real = dir / "models" / "real.zvf";
    struct Case {
        const char* link;
        fs::path target;
    };
    // Relative, absolute, and a link to a link: each must stay a link while the file it ends at
    // receives the content.
    const Case cases[] = {
        {"relative.zvf", "models/real.zvf"}, {"absolute.zvf", real}, {"chain.zvf", "relative.zvf"},  // a link to a link
    };
    for (const Case& c : cases) fs::create_symlink(c.target, dir / c.link);
    for (const Case& c : cases) {
        { std::ofstream(real, std::ios::binary) << std::string(10000, 'x'); }
        // The real file is refilled with 10000 bytes each round, so each save must cut it again.
        ASSERT_EQ(writeModelFile((dir / c.link).string(), sampleModel(), true), std::nullopt) << c.link;
        EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.link;
        std::error_code ec;
        // The link's target text is unchanged, so the link was neither replaced by a file nor
        // remade.
        EXPECT_EQ(fs::read_symlink(dir / c.link, ec), c.target) << c.link;
        EXPECT_TRUE(holdsSample(real)) << c.link;
    }
    // No temporary stays beside the real file.
    EXPECT_EQ(namesIn(dir / "models"), std::vector<std::string>{"real.zvf"});

    // A link to nothing: Save names the missing file; Save as creates it.
    fs::create_symlink("models/gone.zvf", dir / "dangling.zvf");
    // Save follows the link and names the file it points to, not the link.
    EXPECT_EQ(writeModelFile((dir / "dangling.zvf").string(), sampleModel(), true),
              "Cannot open file \"" + (dir / "models/gone.zvf").string() + "\". No such file or directory");
    // Save as creates the missing target through the link and leaves the link in place.
    ASSERT_EQ(writeModelFile((dir / "dangling.zvf").string(), sampleModel(), false), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.zvf"));
    EXPECT_TRUE(holdsSample(dir / "models" / "gone.zvf"));
}

TEST_F(ModelFileOnDisk, HardLinkedNamesStayOneFile) {
    const fs::path path = dir / "model.zvf";
    { std::ofstream(path, std::ios::binary) << std::string(5000, 'x'); }
    fs::create_hard_link(path, dir / "other-name.zvf");
    // Both names still share one file, and the other name shows the new bytes, so the content went
    // into the linked file and not into a new one under one name.
    ASSERT_EQ(writeModelFile(path.string(), sampleModel(), true), std::nullopt);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_TRUE(holdsSample(dir / "other-name.zvf"));
}

// A writable file in a folder the user may not write to: no temporary can be
// made beside it, so the file is written in place (and cut to its new length).
TEST_F(ModelFileOnDisk, SavesAWritableFileInAReadOnlyFolder) {
    const fs::path folder = dir / "read-only";
    fs::create_directories(folder);
    const fs::path longer = folder / "longer.zvf", shorter = folder / "shorter.zvf", locked = folder / "locked.zvf";
    { std::ofstream(longer, std::ios::binary) << std::string(10000, 'x'); }
    { std::ofstream(shorter, std::ios::binary) << "old"; }
    { std::ofstream(locked, std::ios::binary) << "old"; }
    for (const auto& [file, mode] : {std::pair{longer, 0640}, {shorter, 0600}, {locked, 0444}}) {
        ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(mode)), 0);
        // As root, the files go to nobody, the user the child drops to, so that user may write the
        // two writable ones.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
        }
    }
    // 0555: no entry can be added to the folder, but existing files can still be written.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    fs::create_symlink(locked, dir / "link-to-locked.zvf");

    for (const fs::path& file : {longer, shorter}) {
        // Each save succeeds though no temporary can be made, and the 10000-byte file must also
        // end at the sample's length.
        EXPECT_EQ(saveInChild(dropPrivileges, file.string(), sampleModel(), true), std::nullopt) << file;
        EXPECT_TRUE(holdsSample(file));
    }
    // The mode is kept because the file was written in place.
    EXPECT_EQ(statOf(longer).st_mode & 07777, 0640u);
    // Nothing was added to the folder: no temporary and no new file.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"locked.zvf", "longer.zvf", "shorter.zvf"}));

    // Neither beside it nor in place: the message names the real file and why.
    EXPECT_EQ(saveInChild(dropPrivileges, (dir / "link-to-locked.zvf").string(), sampleModel(), true),
              "Cannot open file \"" + locked.string() + "\". Permission denied");
    EXPECT_TRUE(readFile(locked) == "old") << "left as it was";
    // Save as of a new file in the read-only folder fails at creation.
    EXPECT_EQ(saveInChild(dropPrivileges, (folder / "new.zvf").string(), sampleModel(), false),
              "Cannot create file \"" + (folder / "new.zvf").string() + "\". Permission denied");
    ::chmod(folder.c_str(), 0755);
}

// Save opens the existing file for writing: a file its user may not write
// stays as it is, even where its folder would let a new file replace it.
TEST_F(ModelFileOnDisk, LeavesAFileTheUserMayNotWriteAsItIs) {
    const fs::path folder = dir / "own-folder";
    fs::create_directories(folder);
    const fs::path file = folder / "model.zvf";
    { std::ofstream(file, std::ios::binary) << "old"; }
    // 0444: the file's own mode refuses writing.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    if (::geteuid() == 0) {
        // As root, the folder and file go to nobody, so the dropped child owns the folder, where a
        // rename over the file would be allowed.
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNogroup), 0);
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
    }
    // Refused at open, though the folder's owner could have put a new file in its place.
    EXPECT_EQ(saveInChild(dropPrivileges, file.string(), sampleModel(), true),
              "Cannot open file \"" + file.string() + "\". Permission denied");
    EXPECT_TRUE(readFile(file) == "old") << "left as it was";
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"model.zvf"});
}

// A shared folder like /tmp lets anyone make files but not rename over
// another user's: the temporary is made, cannot be put in place, and the file
// is written in place instead.
TEST_F(ModelFileOnDisk, SavesAnotherUsersWritableFileInASharedFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user: runs when the tests run as root";
    const fs::path shared = dir / "shared";
    fs::create_directories(shared);
    // 01777: anyone may add entries, but the sticky bit stops renaming over another user's file.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path file = shared / "model.zvf";
    { std::ofstream(file, std::ios::binary) << std::string(10000, 'x'); }
    // 0666: writable by the dropped child.
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    EXPECT_EQ(saveInChild(dropPrivileges, file.string(), sampleModel(), true), std::nullopt);
    EXPECT_TRUE(holdsSample(file));
    // Still owned by root, so the file was written in place and not replaced by one of the child's
    // own.
    EXPECT_EQ(statOf(file).st_uid, 0u);
    EXPECT_EQ(namesIn(shared), std::vector<std::string>{"model.zvf"}) << "no temporary left";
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
    // Only 3000 bytes: the branch slots run to 3908, so the file ends among the empty slots after
    // both branches.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 3000);
    const LoadResult partial = loadModelFile(cut.string(), m);
    EXPECT_EQ(partial.status, LoadStatus::ReadFailed);
    // The same model gets both branches back before the read fails.
    EXPECT_EQ(m.branches.count(), 2) << "what was read stays";
}

}  // namespace
}  // namespace zova
