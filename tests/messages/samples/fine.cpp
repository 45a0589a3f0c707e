// What cuts no word: an escape ended by the split, words split at a
// blank, literals that are not joined, comments and raw literals.
// "speci" "fication" in a comment is no literal.
static const char euro[] = "\xE2\x82\xAC" "tail";
static const char octal[] = "\101" "bc";
static const char *const pieces[] = {"one", "two"};
static const char words[] = "one "
                            "two";
static const char upper[] = "Name" "Value";
static const char quote = '"';
static const char raw[] = R"(speci)" "fication";
static const char digits[] = "v2" "x";
