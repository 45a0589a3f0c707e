# documented_constants.cmake -- writes the host's table of one of
# FrameMaker's documented tables (platform/constants/*.tsv, "name TAB
# value" lines) as C++ initializers, one {"NAME", VALUE} a line.
#   cmake -DIN=table.tsv -DOUT=table.inc -P documented_constants.cmake
file(STRINGS "${IN}" lines ENCODING UTF-8 REGEX "^[A-Za-z_][A-Za-z0-9_]*\t-?[0-9]+$")
set(out "// Written from ${IN} by host/documented_constants.cmake at build time.\n")
foreach(line IN LISTS lines)
  string(REPLACE "\t" "\", " entry "${line}")
  string(APPEND out "{\"${entry}LL},\n")
endforeach()
file(WRITE "${OUT}" "${out}")
