// book_chapters_fixture.h -- what the tests of the runs over a book's
// documents start from: the documents (one whose body-page words are
// counted, chapters with condition tags, a footnote and a conditioned
// row), a session that opens them and reads back the alerts and the
// status dialog's lines, and a book of three chapters, the second closed.
#pragma once

#include <string>
#include <vector>

#include "Common/documents/cancel.h"
#include "Common/documents/open_save_close.h"
#include "Common/text/library_errors.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/sim_test.h"

namespace hvtest::chapters {

inline const char kCatalog[] = R"(<element-catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" paragraph-format="Body"/>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="NotePara" paragraph-format="Footnote"/>
    <element-def tag="Tbl" type="table"/>
    <element-def tag="Title" type="table-title"/>
    <element-def tag="Body" type="table-body"/>
    <element-def tag="Row" type="table-row"/>
    <element-def tag="Cell" type="table-cell"/>
  </element-catalog>
  <formats>
    <format type="condition" name="Draft" shown="yes"/>
    <format type="condition" name="Secret" shown="no"/>
  </formats>)";

// Words, paragraph by paragraph: 5; "footnote" and "ends" with the
// footnote's 2 (a footnote inside a word does not split it); "Word" and
// "after" with the footnote's 1 (the word before a footnote still ends
// after it); "line", "break", "soft" (the forced line end ends a word)
// and the table's title 2 and shown cells 3 (the hidden row's 2 not);
// 3 (the typographic apostrophe and the letters U+00C0 and U+0100 join
// words); the body page's text line 2. The master page's text line and
// the reference page's flow are not counted.
inline std::string countedDoc()
{
    return std::string(R"(<fm-document version="1">
  )") + kCatalog + R"(
  <pages>
    <body-page number="1" master="Right"><text-line left="1" top="1">Caption here</text-line></body-page>
    <master-page name="Right"><text-line left="1" top="1">Master words not counted</text-line></master-page>
    <reference-page name="Reference"/>
  </pages>
  <flow name="A" main="yes">
    <text-frame page="1"/>
    <element tag="Chapter">
      <element tag="Para"><text>It's a well-known fact.</text></element>
      <element tag="Para"><text>foot</text><element tag="Note"><element tag="NotePara"><text>one two</text></element></element><text>note ends</text></element>
      <element tag="Para"><text>Word</text><element tag="Note"><element tag="NotePara"><text>three</text></element></element><text> after</text></element>
      <element tag="Para"><text>line<char code="9"/>break soft</text></element>
      <element tag="Tbl"><element tag="Title"><text>Prices list</text></element><element tag="Body">
        <element tag="Row"><element tag="Cell"><text>x y</text></element><element tag="Cell"><text>z</text></element></element>
        <element tag="Row" conditions="Secret"><element tag="Cell"><text>hidden row</text></element></element>
      </element></element>
      <element tag="Para"><text>don)" "\xe2\x80\x99" R"(t A)" "\xc3\x80" R"(B A)" "\xc4\x80" R"(B</text></element>
    </element>
  </flow>
  <flow name="R">
    <text-frame reference-page="1"/>
    <paragraph><text>not counted at all</text></paragraph>
  </flow>
</fm-document>
)";
}
inline const IntT kCountedWords = 5 + 4 + 3 + 3 + 5 + 3 + 2;

// A chapter of one paragraph (with condition tags on its text, a footnote
// and a conditioned row, for the condition run).
inline std::string chapterDoc(const std::string &words)
{
    return std::string(R"(<fm-document version="1">
  )") + kCatalog + R"(
  <flow name="A" main="yes">
    <element tag="Chapter">
      <element tag="Para"><text>)" + words + R"( </text><text conditions="Draft">drafted</text></element>
      <element tag="Para"><text conditions="Secret;Draft">secret</text><element tag="Note"><element tag="NotePara"><text conditions="Draft">fn</text></element></element></element>
      <element tag="Tbl"><element tag="Body"><element tag="Row" conditions="Secret"><element tag="Cell"><text>x</text></element></element></element></element>
    </element>
  </flow>
</fm-document>
)";
}

class ChapterSession : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        hv_OperationAborted = 0;
        hv_LastError = 0;
    }
    F_ObjHandleT openDoc(const std::string &path, const std::string &xml)
    {
        fmsim::writeFile(session(), path, xml);
        F_ObjHandleT d = hv_DocOpen(path.c_str(), 0, 0, 1, 1, 1, 1);
        EXPECT_NE(d, 0u) << path;
        return d;
    }
    std::vector<std::string> alertsSince(size_t n)
    {
        std::vector<std::string> all = driver().alertTexts();
        return std::vector<std::string>(all.begin() + long(n), all.end());
    }
    // The status dialog's second line as the user saw it change.
    std::vector<std::string> processing()
    {
        std::vector<std::string> out;
        for (const auto &r : fmsim::dialogs(session()).log)
            if (r.what == fmsim::DialogEventRecord::Relabelled && r.resource == "hv_Dialog_Status" && r.item == 2 &&
                !r.label.empty())
                out.push_back(r.label);
        return out;
    }
};

// A book of three chapters: the first and the third open, the second
// closed on disk; a fourth component whose file is missing.
class BookOfChapters : public ChapterSession {
protected:
    void SetUp() override
    {
        ChapterSession::SetUp();
        first = openDoc("C:\\W\\one.fm", chapterDoc("one two"));         // 5 words
        fmsim::writeFile(session(), "C:\\W\\two.fm", chapterDoc("three four five"));  // 6
        third = openDoc("C:\\W\\three.fm", countedDoc());
        fmsim::writeFile(session(), "C:\\W\\b.book",
                         R"(<fm-book version="1"><component path="C:\W\one.fm"/>
                            <component path="C:\W\two.fm"/><component path="C:\W\three.fm"/></fm-book>)");
        book = hv_DocOpen("C:\\W\\b.book", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(book, 0u);
    }
    F_ObjHandleT first = 0, third = 0, book = 0;
};

} // namespace hvtest::chapters
