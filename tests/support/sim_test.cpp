// sim_test.cpp -- the session fixture.
#include "tests/support/sim_test.h"

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/graphics.h"
#include "platform/sim/model/windows.h"

namespace hvtest {

void SimTest::startSession(fmsim::Driver::Options options)
{
    // The old driver is destroyed before the new one is built, so a restart never has two sessions
    // alive together.
    driver_.reset();
    driver_ = std::make_unique<fmsim::Driver>(std::move(options));
}

void SimTest::startPlugin()
{
    driver_->loadModule(fmsim::Driver::builtModulePath());
    driver_->initialize();
}

void SimTest::TearDown()
{
    // With no driver there is no session whose errors could be checked.
    if (!driver_)
        return;
    // The scripted user's errors are read before the driver is destroyed; each one becomes its own
    // test failure.
    for (const auto &e : driver_->session().scriptErrors)
        ADD_FAILURE() << "scripted user: " << e;
    driver_.reset();
}

void clickWindow(fmsim::Session &s, F_ObjHandleT docOrBook)
{
    fmsim::Document *d = s.area<fmsim::DocState>().doc(docOrBook);
    // A null result means no open document or book has this handle; the test fails, but the caller
    // goes on.
    if (!d) {
        ADD_FAILURE() << "no open document or book " << docOrBook << " to click";
        return;
    }
    fmsim::focusWindow(s, *d);
}

void expectSaveReadsBack(fmsim::Session &s, F_ObjHandleT doc)
{
    std::string xml = fmsim::writeDocumentXml(s, doc);
    // The written text is loaded as a second document under another path, so the original stays
    // open for the comparisons.
    fmsim::LoadResult r = fmsim::loadDocumentXml(s, xml, "C:\\Docs\\again.fm");
    // On a failed load the check stops here and prints the error with the text; nothing is closed
    // then.
    ASSERT_NE(r.doc, 0u) << r.error << "\n" << xml;
    EXPECT_EQ(fmsim::dumpElementTree(s, r.doc), fmsim::dumpElementTree(s, doc));
    EXPECT_EQ(fmsim::dumpParagraphs(s, r.doc), fmsim::dumpParagraphs(s, doc)) << xml;
    EXPECT_EQ(fmsim::dumpGraphics(s, r.doc, false), fmsim::dumpGraphics(s, doc, false)) << xml;
    // Writing the copy must give the same text as the first write.
    EXPECT_EQ(fmsim::writeDocumentXml(s, r.doc), xml);
    F_ApiClose(r.doc, FF_CLOSE_MODIFIED);
}

} // namespace hvtest
