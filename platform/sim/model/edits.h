// edits.h -- the edits FrameMaker's API calls make in a document, each
// checked as FrameMaker checks it before it changes anything: new tables,
// rows added and deleted (table_edits.cpp); new, wrapped and unwrapped
// elements (element_edits.cpp); an object deleted (object_deletion.cpp);
// a new paragraph in a flow's series (new_paragraphs.cpp); text added
// (text_edits.cpp); the selection copied, cut, pasted over and cleared
// (clipboard_edits.cpp).
//
// Each gives FE_Success or the FE_ code of its refusal, for the API call
// to report (FA_errno is its to set), and the object made through `made`
// (0 on a refusal). A test's fault for the call (Fault::NewTable ...) is
// taken where FrameMaker would fail: once the edit would go through. An
// edit that runs out of handles throws OutOfHandles, keeping what it
// changed before.
#pragma once

#include <string>

#include "platform/fapi_types.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"

namespace fmsim {

// A table of `cols` columns and the rows given (body rows at least one;
// heading and footing rows may be 0) at the location: in a structured
// flow its element goes after the paragraph holding the location, in an
// unstructured one among the paragraph's runs at the location. A format
// name the document has no table format of gives its default format.
// Gives the table object.
int newTable(Document &d, const std::string &format, int cols, int bodyRows, int headingRows, int footingRows,
             const F_TextLocT &at, Handle &made);
// `count` rows like the row element `rowElem` above or below it, or at
// the end of its table's heading or footing (FV_Above, FV_Below,
// FV_Heading, FV_Footing); a heading or footing is made when missing.
int addRows(Document &d, Handle rowElem, int position, int count);
// Up to `count` rows of the table's element from the row element on,
// never its last body row (nothing goes then).
int deleteRows(Document &d, Handle tableElem, Handle rowElem, int count);

// A new element of the definition at the place in the tree.
int newElementAt(Document &d, Handle elemDef, TreePoint at, Handle &made);
// The element selection wrapped in a new element of the definition,
// which is then selected.
int wrapSelection(Document &d, Handle elemDef, Handle &made);
// The element's children take its place.
int unwrapElement(Document &d, Handle elem);

// The document's object goes: an element (with its subtree), a book
// component, an anchored object, a graphic, a named object, a paragraph
// or a page.
int deleteObject(Document &d, Handle obj);

// A new paragraph after the paragraph `prev`, or first in the flow
// `prev`; gives the paragraph.
int newParagraphAfter(Document &d, Handle prev, Handle &made);

// The text at the location: into a text line's characters, or into the
// paragraph's runs, a line feed ending the paragraph there. `end` is the
// location after the text (none when the text has no place there).
int addText(Document &d, const F_TextLocT &at, const std::string &text, F_TextLocT &end);

// The element selection's contents onto the session's clipboard (`fault`:
// Fault::Copy or Fault::Cut), and for a cut out of the document.
int copySelection(Document &d, Fault fault, bool cut);
// The clipboard in place of the element selection, which then is the
// place after it; FE_SystemError, before anything changes, when the
// elements it needs cannot be made.
int pasteClipboard(Document &d);
// The element selection's contents out of the document.
int clearSelection(Document &d);

} // namespace fmsim
