// actions_menus.cpp -- host actions for menus and commands: the menu tree,
// choosing a command and pressing a shortcut as the user does.
#include <sstream>

#include "host/script.h"
#include "platform/sim/ui/menus.h"

HOST_ACTION("dump menus", "dump menus  -- FrameMaker's menu tree with the plug-in's menus and commands")
{
    fmsim::Driver &d = ctx.requireSession();
    if (!args.empty())
        throw host::ScriptError("dump menus takes no words");
    std::istringstream tree(fmsim::menuTree(d.session()));
    std::string line;
    while (std::getline(tree, line))
        ctx.o() << "  " << line << "\n";
}

HOST_ACTION("command", "command NUMBER|TAG  -- choose the plug-in's command (a tag with blanks in quotes)")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 1)
        throw host::ScriptError("command takes one word: the command's number or tag");
    fmsim::chooseCommand(d.session(), args[0]);
}

HOST_ACTION("key", "key SHORTCUT  -- press a shortcut: Ctrl+Shift+C, Alt+X, Shift+T, \"Esc d d\"")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.empty())
        throw host::ScriptError("key takes the shortcut: Ctrl+Shift+C, Alt+X, or Esc and the keys after it");
    std::string keys;
    for (const auto &a : args)
        keys += (keys.empty() ? "" : " ") + a;
    if (fmsim::pressShortcut(d.session(), keys)) {
        const fmsim::MenuItemObject *cmd = fmsim::findCommand(d.session(), d.session().callbackLog.back().a);
        ctx.o() << "  " << keys << " runs command " << cmd->number << " " << cmd->tag << "\n";
    }
}
