// sim_test.h -- the fixture every test that needs FrameMaker starts from:
// a fresh simulated session, and a check at the end that the scripted
// user was never left without an answer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fapi_anchors.h"
#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/user/driver.h"

namespace hvtest {

// A string the platform handed out, as a value; the string is released.
inline std::string takeString(StringT s)
{
    std::string out = s ? s : "";
    F_ApiDeallocateString(&s);
    return out;
}

// The text an object holds (a paragraph, an element ...), its string
// items joined; the items are released.
inline std::string textOf(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_TextItemsT items = F_ApiGetText(doc, obj, FTI_String);
    std::string out;
    for (UIntT i = 0; i < items.len; ++i)
        out += items.val[i].u.sdata;
    F_ApiDeallocateTextItems(&items);
    return out;
}

// The files of a document's cross-references in their order, joined by
// "|" (an empty one as nothing between two bars).
inline std::string xrefFilesOf(F_ObjHandleT doc)
{
    std::string out;
    const char *bar = "";
    for (F_ObjHandleT x = F_ApiGetId(0, doc, FP_FirstXRefInDoc); x; x = F_ApiGetId(doc, x, FP_NextXRefInDoc), bar = "|")
        out += bar + takeString(F_ApiGetString(doc, x, FP_XRefFile));
    return out;
}

// Calls FrameMaker's function, which answers only through FA_errno, and
// gives that answer: FE_Success when it went through, else the code of
// the refusal (FA_errno keeps it).
template <class Call>
IntT errnoOf(Call call)
{
    FA_errno = FE_Success;
    call();
    return FA_errno;
}
// F_ApiDelete's answer so.
inline IntT deleteResult(F_ObjHandleT doc, F_ObjHandleT obj)
{
    return errnoOf([&] { F_ApiDelete(doc, obj); });
}

// The user clicks the window of an open document or book: it takes the
// focus, and its document or book is the active one (the other none).
void clickWindow(fmsim::Session &s, F_ObjHandleT docOrBook);

class SimTest : public ::testing::Test {
protected:
    void SetUp() override { startSession(); }
    void TearDown() override;

    // Starts (or restarts) the session with the given options.
    void startSession(fmsim::Driver::Options options = fmsim::Driver::Options());
    // Loads the built module from disk and runs its start-up.
    void startPlugin();

    fmsim::Driver &driver() { return *driver_; }
    fmsim::Session &session() { return driver_->session(); }
    void clickWindow(F_ObjHandleT docOrBook) { hvtest::clickWindow(session(), docOrBook); }

private:
    std::unique_ptr<fmsim::Driver> driver_;
};

// Saves the document and reads it back: the same tree, paragraphs,
// graphics and file text (the copy read back is closed).
void expectSaveReadsBack(fmsim::Session &s, F_ObjHandleT doc);

} // namespace hvtest
