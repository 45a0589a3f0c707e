// core_test.cpp -- the simulated FrameMaker's core rules: handles, the
// error number, session properties, alerts, clients and the UTF-8 layer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/model/element_tree.h"
#include "platform/sim/core/objects.h"
#include "tests/support/sim_test.h"

namespace {

class Core : public hvtest::SimTest {};

TEST_F(Core, SessionPropertiesComeFromTheDriver)
{
    // A fresh session is started from these options, so the version properties below read 16 and 1
    // instead of the default session's values.
    fmsim::Driver::Options opt;
    opt.fmMajor = 16;
    opt.fmMinor = 1;
    startSession(opt);
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_VersionMajor), 16);
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_VersionMinor), 1);
    F_ApiSetString(0, 0, FP_Label, "My Maker");
    StringT s = F_ApiGetString(0, 0, FP_Label);
    EXPECT_STREQ(s, "My Maker");
    F_ApiDeallocateString(&s);
    // Releasing a string through the API also sets the caller's pointer to null, so a second
    // release sees nothing to free.
    EXPECT_EQ(s, nullptr);
}

TEST_F(Core, BadCallsSetErrnoAndReturnNone)
{
    FA_errno = 0;
    // Property number 99999 names no property, so the read answers 0 and sets FE_BadPropNum.
    EXPECT_EQ(F_ApiGetInt(0, 0, 99999), 0);
    EXPECT_EQ(FA_errno, FE_BadPropNum);
    FA_errno = 0;
    F_ApiSetInt(0, 0, FP_VersionMajor, 3);       // read-only
    EXPECT_EQ(FA_errno, FE_ReadOnly);
    // 15 is the default session's major version; the refused write left it unchanged.
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_VersionMajor), 15);
    FA_errno = 0;
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_Label), 0);          // a string read as int
    EXPECT_EQ(FA_errno, FE_BadPropType);
    FA_errno = 0;
    // A bad object still returns an empty string, not null, and that string still has to be
    // released.
    StringT s = F_ApiGetString(0, 0x04000077, FP_Label); // no such object
    EXPECT_STREQ(s, "");
    F_ApiDeallocateString(&s);
    EXPECT_EQ(FA_errno, FE_BadObjId);
    // Success never clears it.
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_VersionMajor), 15);
    EXPECT_EQ(FA_errno, FE_BadObjId);
}

TEST_F(Core, HandlesCarryTheirKindAndAreNeverReused)
{
    auto &store = session().store();
    auto &a = store.make<fmsim::Object>(fmsim::kDoc);
    // The handle itself encodes its kind, so kindOf needs no store lookup.
    fmsim::Handle first = a.handle();
    EXPECT_EQ(fmsim::kindOf(first), fmsim::kDoc);
    store.destroy(first);
    EXPECT_EQ(store.find(first), nullptr);
    auto &b = store.make<fmsim::Object>(fmsim::kDoc);
    EXPECT_NE(b.handle(), first);
    // findAs checks the kind as well as the handle: a live document handle asked for as an element
    // finds nothing.
    EXPECT_EQ(store.findAs<fmsim::Object>(b.handle(), fmsim::kElement), nullptr);
}

// A jump of the serials leaves the objects made before it where they are;
// the serials skipped name nothing, and the last one ends the kind.
TEST_F(Core, ObjectsOnBothSidesOfASerialJumpStayFound)
{
    auto &store = session().store();
    fmsim::Handle before = store.make<fmsim::Object>(fmsim::kMarker).handle();
    // Serials live in the low 24 bits of a handle, which is why the checks below mask with
    // 0xffffff.
    store.setNextSerial(fmsim::kMarker, fmsim::ObjectStore::kLastSerial - 1);
    fmsim::Handle after = store.make<fmsim::Object>(fmsim::kMarker).handle();
    EXPECT_EQ(after & 0xffffff, fmsim::ObjectStore::kLastSerial - 1);
    ASSERT_NE(store.find(before), nullptr);
    EXPECT_EQ(store.find(before)->handle(), before);
    EXPECT_EQ(store.find(after)->handle(), after);
    // before+1 and after-2 fall inside the skipped serials, so no object answers to them.
    EXPECT_EQ(store.find(before + 1), nullptr);
    EXPECT_EQ(store.find(after - 2), nullptr);
    EXPECT_EQ(store.count(fmsim::kMarker), 2u);
    // After the jump only kLastSerial is left for markers, so the room is 1.
    EXPECT_EQ(store.room(fmsim::kMarker), 1u);
    fmsim::Handle last = store.make<fmsim::Object>(fmsim::kMarker).handle();
    EXPECT_EQ(last & 0xffffff, fmsim::ObjectStore::kLastSerial);
    // Once kLastSerial is used, making another marker throws OutOfHandles instead of wrapping
    // round.
    EXPECT_THROW(store.make<fmsim::Object>(fmsim::kMarker), fmsim::OutOfHandles);
    store.destroy(before);
    EXPECT_EQ(store.find(before), nullptr);
    EXPECT_EQ(store.find(last)->handle(), last);
    // Destroying `before` takes one marker away and `last` adds one, so the count stays at 2.
    EXPECT_EQ(store.count(fmsim::kMarker), 2u);
}

// Destroying most of a kind's objects, made between objects of another
// kind, leaves the others whole and finds nothing for the dead handles;
// handles made afterwards are new ones.
TEST_F(Core, ObjectsStayWholeWhileThoseAroundThemAreDestroyed)
{
    auto &store = session().store();
    // Elements may already exist in the store from the session, so counts are taken relative to
    // this.
    size_t elementsBefore = store.count(fmsim::kElement);
    const int n = 2000;
    auto textOf = [](int i) { return std::string(40, 'x') + std::to_string(i); };   // held on the heap
    std::vector<fmsim::Handle> elems, marks;
    for (int i = 0; i < n; ++i) {
        auto &e = store.make<fmsim::Element>(fmsim::kElement);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(&e) % alignof(fmsim::Element), 0u);
        e.text = textOf(i);
        // The parent field is set to the loop index so F_ApiGetId on FP_ParentElement can be
        // checked against it at the end.
        e.parent = fmsim::Handle(i);
        elems.push_back(e.handle());
        marks.push_back(store.make<fmsim::Object>(fmsim::kMarker).handle());
    }
    for (int i = 0; i < n; ++i) {
        // Only every seventh element survives: indices 0, 7, …, 1995, which is 286 elements, or
        // (2000 + 6) / 7. Every marker is destroyed.
        if (i % 7)
            store.destroy(elems[i]);
        store.destroy(marks[i]);
    }
    store.destroy(elems[1]);                  // twice: nothing more happens
    EXPECT_EQ(store.count(fmsim::kElement), elementsBefore + (n + 6) / 7);
    EXPECT_EQ(store.count(fmsim::kMarker), 0u);
    fmsim::Handle newest = store.make<fmsim::Element>(fmsim::kElement).handle();
    // New handles are larger than every earlier one, so destroyed serials are not handed out
    // again.
    EXPECT_GT(newest, elems.back());
    for (int i = 0; i < n; ++i) {
        auto *e = dynamic_cast<fmsim::Element *>(store.find(elems[i]));
        EXPECT_EQ(store.find(marks[i]), nullptr);
        if (i % 7) {
            EXPECT_EQ(e, nullptr) << i;
            continue;
        }
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->handle(), elems[i]);
        EXPECT_EQ(e->text, textOf(i));
        EXPECT_EQ(e->parent, fmsim::Handle(i));
    }
    FA_errno = 0;
    EXPECT_EQ(F_ApiGetId(0, elems[1], FP_ParentElement), 0u);
    EXPECT_EQ(FA_errno, FE_BadObjId);
    // elems[7] survived with parent 7, and the API returns that field as the parent element.
    EXPECT_EQ(F_ApiGetId(0, elems[7], FP_ParentElement), 7u);
}

// An object whose making fails leaves its handle dead, never given again.
TEST_F(Core, AnObjectThatFailsToBeMadeLeavesADeadHandle)
{
    struct Picky : fmsim::Object {
        // The base part and the 40-character string are built before the constructor body throws,
        // so the store has to cope with a partly built object being unwound.
        Picky(fmsim::Kind k, fmsim::Handle h, bool refuse) : Object(k, h), text(40, 'p')
        {
            if (refuse)
                throw std::runtime_error("refused");
        }
        std::string text;
    };
    auto &store = session().store();
    fmsim::Handle before = store.make<Picky>(fmsim::kMarker, false).handle();
    EXPECT_THROW(store.make<Picky>(fmsim::kMarker, true), std::runtime_error);
    fmsim::Handle after = store.make<Picky>(fmsim::kMarker, false).handle();
    // The failed make used up a serial: before+1 is dead, so the next good object gets before+2.
    EXPECT_EQ(after, before + 2);
    EXPECT_EQ(store.find(before + 1), nullptr);
    EXPECT_EQ(store.find(after)->handle(), after);
    EXPECT_EQ(store.count(fmsim::kMarker), 2u);
}

TEST_F(Core, AlertsAnswerZeroForTheFirstButtonAndMinusOneForTheOther)
{
    // FrameMaker's answers: 0 for OK or Yes, -1 for Cancel or No, and 0
    // for the one button of a note or warning, whatever was clicked.
    const struct {
        IntT type;
        int clicked;   // 0 the first button, else the second
        IntT answer;
    } rows[] = {
        {FF_ALERT_YES_DEFAULT, 0, 0},      {FF_ALERT_YES_DEFAULT, 1, -1},  {FF_ALERT_NO_DEFAULT, 0, 0},
        {FF_ALERT_NO_DEFAULT, -1, -1},     {FF_ALERT_OK_DEFAULT, 0, 0},    {FF_ALERT_OK_DEFAULT, 2, -1},
        {FF_ALERT_CANCEL_DEFAULT, 1, -1},  {FF_ALERT_CONTINUE_NOTE, 1, 0}, {FF_ALERT_CONTINUE_WARN, 1, 0},
    };
    for (const auto &r : rows) {
        // Queues which button the next alert "clicks". The rows show that any nonzero value counts
        // as the second button.
        driver().answerAlert(r.clicked);
        EXPECT_EQ(F_ApiAlert("q", r.type), r.answer) << r.type << " " << r.clicked;
        EXPECT_EQ(driver().alerts().back().answer, r.answer);
    }
    // A continue-style alert answers 0 without a queued click, and it leaves no script error.
    EXPECT_EQ(F_ApiAlert("note", FF_ALERT_CONTINUE_WARN), 0);   // notices need no script line
    EXPECT_EQ(driver().alerts().back().text, "note");
    EXPECT_TRUE(session().scriptErrors.empty());
    // A question nobody answered is reported, and answered No.
    EXPECT_EQ(F_ApiAlert("unanswered", FF_ALERT_YES_DEFAULT), -1);
    ASSERT_EQ(session().scriptErrors.size(), 1u);
    // Cleared once its single entry has been checked, so the session's script error list is empty
    // again.
    session().scriptErrors.clear();
}

TEST_F(Core, ClientsRecordAndAnswer)
{
    auto &c = session().client("fsl");
    c.answer = 7;
    // The client's preset answer is returned, and the message is recorded on the client.
    EXPECT_EQ(F_ApiCallClient("fsl", "C:\\run.fsl"), 7);
    EXPECT_EQ(c.messages.size(), 1u);
    FA_errno = 0;
    // An unknown client returns FE_NameNotFound but sets FA_errno to FE_NotFound; the two codes
    // differ.
    EXPECT_EQ(F_ApiCallClient("nobody", "x"), FE_NameNotFound);
    EXPECT_EQ(FA_errno, FE_NotFound);
}

TEST_F(Core, NotificationsAndUserCancel)
{
    F_ApiNotification(FA_Note_PostOpenDoc, True);
    F_ApiNotification(FA_Note_PostOpenDoc, False);
    EXPECT_FALSE(session().isRegistered(FA_Note_PostOpenDoc));
    EXPECT_EQ(session().notificationLog.size(), 2u);
    // A number FrameMaker has no notification of is refused as such.
    for (IntT bad : {0, -1, FA_Note_Num, 100000}) {
        // FA_errno is reset for each number, so every refusal has to set FE_BadNotificationNum
        // again.
        FA_errno = FE_Success;
        F_ApiNotification(bad, True);
        EXPECT_EQ(FA_errno, FE_BadNotificationNum) << bad;
        // Refused numbers are neither registered nor logged; the log size checked after the loop
        // is still 2.
        EXPECT_FALSE(session().isRegistered(bad));
    }
    EXPECT_EQ(session().notificationLog.size(), 2u);
    // A cancel is reported only at the third poll: the first two answer false, and so does the
    // fourth.
    session().cancelAtPolls = {3};
    EXPECT_FALSE(F_ApiUserCancel());
    EXPECT_FALSE(F_ApiUserCancel());
    EXPECT_TRUE(F_ApiUserCancel());
    EXPECT_FALSE(F_ApiUserCancel());
}

TEST(Utility, ICmpFoldsAsciiOnly)
{
    EXPECT_EQ(F_StrICmp("ABC", "abc"), 0);
    // The two-byte encodings of Ä and ä differ only outside ASCII, so they are not folded
    // together.
    EXPECT_NE(F_StrICmp("\xc3\x84", "\xc3\xa4"), 0);
    EXPECT_LT(F_StrICmp("a", "B"), 0);
    // A null string compares equal to the empty string.
    EXPECT_EQ(F_StrICmp(nullptr, ""), 0);
}

TEST(Utility, SprintfIsBoundedAndTerminated)
{
    char buf[8];
    // As with snprintf, the return value is the full length, 10, while the 8-byte buffer gets 7
    // characters and the terminator.
    EXPECT_EQ(F_Sprintf(buf, sizeof buf, "%s", "0123456789"), 10);
    EXPECT_STREQ(buf, "0123456");
}

TEST(Utility, Utf8CountingAndCutting)
{
    struct { const char *s; int chars; } rows[] = {
        {"abc", 3}, {"\xc3\xa9", 1}, {"\xe2\x82\xac", 1}, {"\xf0\x9f\x98\x80", 1}, {"a\xf0\x9f\x98\x80z", 3},
        {"\xc3", -1}, {"\xff", -1}, {"\xed\xa0\x80", -1}, {"", 0},
    };
    for (const auto &r : rows)
        EXPECT_EQ(F_StrLenEnc(r.s, F_FontEncId("UTF-8")), r.chars) << r.s;
    char s[] = "a\xf0\x9f\x98\x80z";
    // The count is in characters: 'a' plus the four-byte emoji stay, and 'z' is cut.
    F_StrTruncEnc(s, 2, FV_ENC_UTF8_ID);
    EXPECT_STREQ(s, "a\xf0\x9f\x98\x80");
    // "ab€" takes 5 bytes. A limit of 4 would split the three-byte euro, so the cut falls back to
    // 2; the limit does not count a terminator.
    EXPECT_EQ(hv_StrUTF8FitBytes("ab\xe2\x82\xac", 4), 2);
    EXPECT_EQ(hv_StrUTF8FitBytes("ab\xe2\x82\xac", 5), 5);
    EXPECT_EQ(hv_StrUTF8FitBytes("ab", 5), 2);
    EXPECT_FALSE(hv_StrIsValidUTF8("\xc0\xaf"));   // overlong
}

TEST(Utility, NumbersReadTheCWayAndSaturate)
{
    EXPECT_EQ(F_StrAlphaToInt("  -42x"), -42);
    // Overflow saturates at INT32_MAX instead of wrapping.
    EXPECT_EQ(F_StrAlphaToInt("99999999999"), 2147483647);
    IntT v = 0;
    EXPECT_EQ(hv_StrAlphaToIntChecked("-2147483648", &v), 1);
    EXPECT_EQ(v, INT32_MIN);
    // One past INT32_MAX fails the checked read, which returns 0.
    EXPECT_EQ(hv_StrAlphaToIntChecked("2147483648", &v), 0);
    EXPECT_DOUBLE_EQ(F_StrAlphaToReal("1.5"), 1.5);
}

TEST(Utility, MetricsAreMadeFromEveryNumber)
{
    struct {
        RealT points;
        MetricT metric;
    } rows[] = {
        {1.0, 65536},
        {-1.5, -98304},
        {0.0, 0},
        {32767.0, 32767 * 65536},
        {32768.0, INT32_MAX},     // past the largest metric: the largest
        {1e300, INT32_MAX},
        {-32768.0, INT32_MIN},
        {-1e300, INT32_MIN},
        {HUGE_VAL, INT32_MAX},
        {-HUGE_VAL, INT32_MIN},
        {NAN, 0},
        // Fractions of a unit are dropped toward zero, as FrameMaker's
        // conversion does (a C cast): never rounded up.
        {0.99999 / 65536.0, 0},
        {1.9999 / 65536.0, 1},
        {-1.9999 / 65536.0, -1},
    };
    // A metric is points × 65536. 32768 × 65536 is 2^31, one past INT32_MAX, so it clamps there.
    for (const auto &r : rows)
        EXPECT_EQ(F_MetricMake(r.points), r.metric) << r.points;
    // The reverse conversion: 98304 / 65536 = 1.5.
    EXPECT_DOUBLE_EQ(F_MetricFloat(98304), 1.5);
}

} // namespace
