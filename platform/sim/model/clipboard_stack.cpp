// clipboard_stack.cpp -- the outline of the clipboard and of FrameMaker's
// clipboard stack that tests and the host read back (the push and pop are
// api/clipboard_stack.cpp's).
#include <sstream>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/selection_clipboard.h"

using namespace fmsim;

namespace {

// Writes one line per node, indented two spaces per depth level. Paragraph ends and untagged text
// runs are leaves; a tagged node prints its tag and attributes, then its children one level
// deeper.
void outline(std::ostringstream &o, const std::vector<ClipNode> &nodes, int depth)
{
    for (const ClipNode &n : nodes) {
        o << std::string(size_t(depth) * 2, ' ');
        if (n.pgfEnd) {
            o << "(paragraph end)\n";
            continue;
        }
        if (n.tag.empty()) {
            o << '"' << n.text << "\"\n";
            continue;
        }
        o << n.tag << attributesText(n.attrs);
        if (!n.frame.empty()) {
            // Only the first frame's kids are counted, with the plural chosen by the count: 1
            // gives "(anchored frame, 1 graphic)", 3 gives "(anchored frame, 3 graphics)".
            size_t k = n.frame.front().kids.size();
            o << " (anchored frame, " << k << (k == 1 ? " graphic)" : " graphics)");
        }
        o << '\n';
        outline(o, n.children, depth + 1);
    }
}

// A slot that is not full prints "(empty)", while a full slot with no nodes prints "(nothing)".
// Nodes start at depth 1, so they sit two spaces under their heading.
void contents(std::ostringstream &o, const std::vector<ClipNode> &nodes, bool full)
{
    if (!full)
        o << "  (empty)\n";
    else if (nodes.empty())
        o << "  (nothing)\n";
    else
        outline(o, nodes, 1);
}

} // namespace

namespace fmsim {

std::string dumpClipboard(Session &s)
{
    DocState &st = s.area<DocState>();
    const auto &stack = s.area<ClipboardStackState>().entries;
    std::ostringstream o;
    o << "clipboard\n";
    contents(o, st.clipboard, st.clipboardFull);
    if (stack.empty())
        o << "stack: empty\n";
    // Walks the entries from the back, so the last entry is numbered 1 and marked latest. With
    // three entries, i=2 prints "stack 1 (latest)", i=1 prints "stack 2" and i=0 prints "stack 3".
    for (size_t i = stack.size(); i-- > 0;) {
        o << "stack " << stack.size() - i << (i + 1 == stack.size() ? " (latest)" : "") << "\n";
        contents(o, stack[i].nodes, stack[i].full);
    }
    return o.str();
}

} // namespace fmsim
