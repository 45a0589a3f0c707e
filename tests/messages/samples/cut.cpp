// Words cut in two between literals the compiler joins: each is found.
#define TAIL " Your speci" "fication will be invalid."
static const char *const messages[] = {
    "The element could not be spl"
    "it.",
    "Over a comment: a paragra" /* the rest */ "ph.",
    u8"A prefixed liter" u8"al.",
};
#define LONG                              \
    "A message over lines of a macro, cu" \
    "t."
