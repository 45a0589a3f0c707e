// actions_menus.cpp -- host actions for menus and commands: the menu tree,
// choosing a command and pressing a shortcut as the user does.
#include "host/script.h"
#include "host/transcript_text.h"
#include "platform/sim/user/readback.h"
#include "platform/sim/user/user_moves.h"

HOST_ACTION("dump menus", "dump menus [short]  -- FrameMaker's menu tree with the plug-in's menus and commands "
                          "(short: only the plug-in's items, each menu's once)")
{
    fmsim::Driver &d = ctx.requireSession();
    // Only the word short is accepted, as the single optional word. Giving it sets the flag for
    // the short tree.
    if (args.size() > 1 || (args.size() == 1 && args[0] != "short"))
        throw host::ScriptError("dump menus takes nothing or the word short");
    host::writeIndented(ctx.o(), fmsim::user::menuTree(d.session(), !args.empty()));
}

HOST_ACTION("command", "command NUMBER|TAG  -- choose the plug-in's command (a tag with blanks in quotes)")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 1)
        throw host::ScriptError("command takes one word: the command's number or tag");
    fmsim::user::chooseCommand(d.session(), args[0]);
}

HOST_ACTION("key", "key SHORTCUT  -- press a shortcut: Ctrl+Shift+C, Alt+X, Shift+T, \"Esc d d\"")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.empty())
        throw host::ScriptError("key takes the shortcut: Ctrl+Shift+C, Alt+X, or Esc and the keys after it");
    std::string keys;
    // Words are joined by single blanks, so "Esc d d" written as three words or as one quoted word
    // gives the same keys.
    for (const auto &a : args)
        keys += (keys.empty() ? "" : " ") + a;
    // Named before it runs, so that what the command shows follows.
    const fmsim::MenuItemObject *cmd = fmsim::user::shortcutCommand(d.session(), keys);
    // The line appears only when the keys name a command that is available. The keys are pressed
    // either way.
    if (cmd && fmsim::user::commandAvailable(d.session(), *cmd))
        ctx.o() << "  " << keys << " runs command " << cmd->number << " " << cmd->tag << "\n";
    fmsim::user::pressShortcut(d.session(), keys);
}
