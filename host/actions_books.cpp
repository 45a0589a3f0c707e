// actions_books.cpp -- host actions over books: selecting components in
// a book window as the user does, and dumping a book and the updates
// FrameMaker ran.

#include "host/script.h"
#include "host/transcript_text.h"
#include "platform/sim/user/readback.h"
#include "platform/sim/user/user_moves.h"

namespace {

// The open book of the path, or with none given the active book (else
// the only open one).
fmsim::Document &bookNamed(host::Context &ctx, const std::string *path)
{
    fmsim::Session &s = ctx.requireSession().session();
    // With no path the active book is used, as fmsim::user::currentBook finds it; when it finds
    // none the action stops with a script error asking for the book's name.
    if (!path) {
        if (fmsim::Document *b = fmsim::user::currentBook(s))
            return *b;
        throw host::ScriptError("no book is active (name the book)");
    }
    fmsim::Handle h = fmsim::user::openObjectOfFile(s, *path);
    // A file that is open as something other than a book also gives null here, so it fails with
    // the same message as a file that is not open at all.
    fmsim::Document *b = fmsim::kindOf(h) == fmsim::kBook ? s.area<fmsim::DocState>().doc(h) : nullptr;
    if (!b)
        throw host::ScriptError("no open book " + *path);
    return *b;
}

} // namespace

HOST_ACTION("book select", "book select [in=BOOK] COMPONENT ...  -- select these components (by path or file name) "
                           "in the book window, the others not; the book takes the focus")
{
    fmsim::Session &s = ctx.requireSession().session();
    host::Args names = args;
    std::string bookPath;
    // rfind with position 0 is a prefix test, and only the first word is checked, so an in= word
    // written later is taken as a component name.
    bool named = !names.empty() && names[0].rfind("in=", 0) == 0;
    if (named) {
        bookPath = names[0].substr(3);
        names.erase(names.begin());
    }
    fmsim::Document &book = bookNamed(ctx, named ? &bookPath : nullptr);
    std::vector<fmsim::Handle> chosen;
    // Every name is looked up before anything is selected, so one unknown component throws and
    // leaves the book's selection as it was.
    for (const std::string &n : names) {
        fmsim::Handle c = fmsim::user::componentByPath(book, n);
        if (!c)
            throw host::ScriptError("book select: the book has no component " + n);
        chosen.push_back(c);
    }
    // The chosen components become the selection and the rest are deselected, so an empty list
    // clears the book's selection.
    fmsim::user::selectComponents(s, book, chosen);
}

HOST_ACTION("dump book", "dump book [PATH]  -- the components of the book (the active one unless named): type, "
                         "selected (529), exclude (532), generate (517), generated-file type (531), open or closed")
{
    fmsim::Session &s = ctx.requireSession().session();
    // The one optional word is the book's path; with no words the active book is dumped, through
    // the same lookup as book select.
    if (args.size() > 1)
        throw host::ScriptError("dump book takes at most the book's path");
    host::writeIndented(ctx.o(), fmsim::user::dumpBook(s, bookNamed(ctx, args.empty() ? nullptr : &args[0])));
}

HOST_ACTION("dump book-updates", "dump book-updates  -- every book update FrameMaker ran: its parameters and the "
                                 "files it opened, rebuilt, wrote and closed")
{
    fmsim::Session &s = ctx.requireSession().session();
    // Any word at all is refused, because the dump always covers every update the session
    // recorded.
    if (!args.empty())
        throw host::ScriptError("dump book-updates takes no words");
    host::writeIndented(ctx.o(), fmsim::user::dumpBookUpdates(s));
}
