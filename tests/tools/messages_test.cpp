// messages_test.cpp -- the plug-in's message boxes: header, the 4,000-byte
// cap and the yes/no mapping, seen as FrameMaker's alerts.
#include <gtest/gtest.h>

#include <string>

#include "Common/text/library_state.h"
#include "tests/support/sim_test.h"
#include "tools/messages.h"

namespace {

// This header goes in front of every message text, so it counts toward the cap.
const std::string kHeader = "-- HV Arbolet Message --\n\n";   // 26 bytes
// When a message is cut, this marker is appended after the kept bytes.
const std::string kMark = "<-- WARNING! Message truncated due to length.";

class Messages : public hvtest::SimTest {};

TEST_F(Messages, AMessageOverFourThousandBytesIsCutAndMarked)
{
    ASSERT_EQ(kHeader.size(), 26u);
    // total is the full alert size, header included. The text itself is total minus 26 bytes. 4000
    // is kept whole; 4001 is the first size that is cut.
    struct { size_t total; bool cut; } rows[] = {{3999, false}, {4000, false}, {4001, true}, {9000, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.total);
        std::string text(r.total - kHeader.size(), 'x');
        ar_ShowMessage(text.c_str());
        const auto &a = driver().alerts().back();
        // Plain messages come up as alert type 3; the yes/no question further down uses type 4.
        EXPECT_EQ(a.type, 3);
        if (r.cut) {
            EXPECT_EQ(a.text, kHeader + text.substr(0, 4000 - kHeader.size()) + kMark);
            // A cut keeps the header plus 3974 text bytes, 4000 in all, and then adds the 45-byte
            // marker, which gives 4045.
            EXPECT_EQ(a.text.size(), 4045u);
        } else {
            EXPECT_EQ(a.text, kHeader + text);
        }
    }
}

TEST_F(Messages, CutNeverSplitsACharacter)
{
    // A 3-byte character straddling byte 4,000: it goes whole.
    std::string text(4000 - kHeader.size() - 1, 'x');
    // The header plus 3973 x's is 3999 bytes, so this character takes bytes 3999 to 4001 and
    // crosses the cap. The whole character is dropped, leaving 3999 bytes and then the marker.
    text += "\xe2\x82\xac";   // euro sign, bytes 3999..4001
    text += "tail";
    ar_ShowMessage(text.c_str());
    const std::string &shown = driver().alerts().back().text;
    EXPECT_EQ(shown, kHeader + std::string(4000 - kHeader.size() - 1, 'x') + kMark);
    EXPECT_TRUE(hv_StrIsValidUTF8(shown.c_str()));
}

TEST_F(Messages, EmptyTextsShowTheHeaderOnly)
{
    // Null and hv_ERROR_STRING are shown exactly as an empty text is.
    const char *texts[] = {"", nullptr, hv_ERROR_STRING};
    for (const char *t : texts) {
        ar_ShowMessage(t);
        EXPECT_EQ(driver().alerts().back().text, kHeader);
    }
}

TEST_F(Messages, YesNoMapsOnlyZeroToYes)
{
    // FrameMaker's alert answers 0 for Yes and -1 for No.
    struct { int answer; int result; } rows[] = {{fmsim::kAnswerYes, 1}, {fmsim::kAnswerNo, 0}};
    for (const auto &r : rows) {
        // The queued answer is consumed by the alert that ar_AskYesNo raises.
        driver().answerAlert(r.answer);
        EXPECT_EQ(ar_AskYesNo("Go on?"), r.result) << r.answer;
        EXPECT_EQ(driver().alerts().back().answer, r.answer);
        EXPECT_EQ(driver().alerts().back().type, 4);
        EXPECT_EQ(driver().alerts().back().text, kHeader + "Go on?");
    }
}

TEST_F(Messages, PartsAreJoinedUnderTheHeader)
{
    // A null part is skipped and empty parts add nothing, so "a", "c" and "e" are joined directly.
    EXPECT_EQ(ar_ShowMessageParts("a", nullptr, "c", "", "e"), 0);
    EXPECT_EQ(driver().alerts().back().text, kHeader + "ace");
    std::string big(3000, 'y');
    ar_ShowMessageParts(big.c_str(), big.c_str(), "", "", "");
    // Two 3000-byte parts end up as a 2047-byte alert, header included, well under the 4000 a
    // single message keeps.
    EXPECT_EQ(driver().alerts().back().text.size(), 2047u);
}

} // namespace
