// paragraph_props.cpp -- the properties of paragraph objects: their
// neighbours in the chains and the document, their format's name and
// what each paragraph stores.
#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/paragraph_rules.h"

namespace fmsim {

namespace {

// What a paragraph of an element's kind is called when no format was set.
std::string defaultFormat(Document &d, const Pgf &p)
{
    if (Element *e = d.element(p.elem)) {
        ElementDef *def = d.def(e->def);
        if (def && !def->pgfFormat.empty())
            return def->pgfFormat;
        if (e->elemType == FV_FO_TBL_CELL) {
            // A table of unstructured text has no definitions to say so:
            // its heading cells are headings.
            Element *row = d.hiddenElement(p.elem) ? d.element(e->parent) : nullptr;
            Element *part = row ? d.element(row->parent) : nullptr;
            return part && part->elemType == FV_FO_TBL_HEADING ? "CellHeading" : "CellBody";
        }
        if (e->elemType == FV_FO_TBL_TITLE)
            return "TableTitle";
    }
    return "Body";
}

} // namespace

Pgf::Pgf(Kind kind, Handle h) : Object(kind, h), unique(Session::current()->area<DocState>().nextUnique++) {}

Status Pgf::get(int num, PType want, Value &out) const
{
    // Taking in pending edits may retire this very paragraph: after it,
    // only the handle is used until the store says it still lives.
    Handle self = handle();
    Document *d = findDocument(owner);
    if (!d || !d->pgf(self))
        return Status::Stale;
    switch (num) {
    case FP_NextPgfInFlow: return idOut(want, out, next);
    case FP_PrevPgfInFlow: return idOut(want, out, prev);
    case FP_Unique: return intOut(want, out, unique);
    case FP_NextPgfInDoc: {
        // Flow by flow, each flow's paragraphs (cells' too) in their order.
        if (gnext)
            return idOut(want, out, gnext);
        bool after = false;
        for (Handle fh : d->flows) {
            Flow *f = d->flow(fh);
            if (after && f && f->first)
                return idOut(want, out, f->first);
            after = after || fh == flow;
        }
        return idOut(want, out, 0);
    }
    case FP_InTextFrame: return idOut(want, out, d->frameOfPgf(*this));
    case FP_Element: return idOut(want, out, d->hiddenElement(elem) ? 0 : elem);
    case FP_InTextObj: {
        // A footnote's paragraphs stand in the footnote, as a cell's in it.
        Element *c = d->element(cellElem);
        Flow *f = c ? nullptr : d->flow(flow);
        return idOut(want, out, c ? c->object : f ? f->footnote : 0);
    }
    case FP_Name: {
        const Value *v = stored(FP_Name);
        if (v && std::holds_alternative<std::string>(*v) && !std::get<std::string>(*v).empty())
            return strOut(want, out, std::get<std::string>(*v));
        return strOut(want, out, defaultFormat(*d, *this));
    }
    default: return Object::get(num, want, out);
    }
}

Status Pgf::set(int num, PType given, const Value &in)
{
    Handle self = handle();
    Document *d = findDocument(owner);
    if (!d || !d->pgf(self))
        return Status::Stale;
    if (num == FP_Name) {
        if (given != PType::String)
            return Status::BadType;
        store(FP_Name, in);
        d->modified = true;
        return Status::Ok;
    }
    if (num == FP_NextPgfInFlow || num == FP_PrevPgfInFlow || num == FP_InTextFrame || num == FP_Element ||
        num == FP_InTextObj || num == FP_Unique || num == FP_NextPgfInDoc)
        return Status::ReadOnly;
    Status st = Object::set(num, given, in);
    if (st == Status::Ok)
        d->modified = true;
    return st;
}

} // namespace fmsim
