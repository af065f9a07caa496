# Reads apt's source files, one-line .list files and deb822 .sources files,
# and prints what each "deb" entry without a "deb-src" twin needs, one line
# each, FILE<TAB>WHAT:
#   a .sources file   WHAT is the number of the stanza (from 0) whose Types
#                     should gain deb-src
#   a .list file      WHAT is the deb-src line to add
# An entry has its twin when deb-src entries anywhere name each of its
# (URI, suite, component) triples. Disabled stanzas and comments count for
# nothing.

function trim(text) {
  gsub(/^[ \t]+|[ \t]+$/, "", text)
  return text
}

# Records the triples of an entry: as sources (id ""), or as wanted by id.
function add_triples(id, uris, suites, components,    u, s, c, nu, ns, nc, U, S, C, key) {
  nu = split(uris, U, /[ \t]+/)
  ns = split(suites, S, /[ \t]+/)
  nc = split(components, C, /[ \t]+/)
  if (nc == 0) { nc = 1; C[1] = "" }
  for (u = 1; u <= nu; ++u) {
    sub(/\/+$/, "", U[u])
    for (s = 1; s <= ns; ++s)
      for (c = 1; c <= nc; ++c) {
        key = U[u] SUBSEP S[s] SUBSEP C[c]
        if (id == "") have[key] = 1
        else wanted[id, ++wanted_count[id]] = key
      }
  }
}

function want(id, output) {
  if (id in wanted_count) return
  ids[++id_count] = id
  outputs[id] = output
  wanted_count[id] = 0
}

function end_stanza(    types, n, t, T, has_deb, has_src, id) {
  if (!in_stanza) return
  in_stanza = 0
  if (tolower(field["enabled"]) != "no") {
    n = split(field["types"], T, /[ \t]+/)
    has_deb = has_src = 0
    for (t = 1; t <= n; ++t) {
      if (T[t] == "deb") has_deb = 1
      if (T[t] == "deb-src") has_src = 1
    }
    if (has_src) add_triples("", field["uris"], field["suites"], field["components"])
    if (has_deb && !has_src) {
      id = stanza_file SUBSEP stanza
      want(id, stanza_file "\t" stanza)
      add_triples(id, field["uris"], field["suites"], field["components"])
    }
  }
  ++stanza
  split("", field)
}

FNR == 1 {
  end_stanza()
  stanza = 0
  stanza_file = FILENAME
}

# deb822 files: "Field: value" lines, continued by indented lines, in
# stanzas separated by blank lines.
FILENAME ~ /\.sources$/ {
  if ($0 ~ /^[ \t]*$/) { end_stanza(); next }
  if ($0 ~ /^#/) next
  in_stanza = 1
  if ($0 ~ /^[ \t]/) { field[name] = field[name] " " trim($0); next }
  name = tolower(trim(substr($0, 1, index($0, ":") - 1)))
  field[name] = trim(substr($0, index($0, ":") + 1))
  next
}

# One-line files: "deb [options] URI SUITE [COMPONENT...]".
{
  line = trim($0)
  n = split(line, word, /[ \t]+/)
  if (word[1] != "deb" && word[1] != "deb-src") next
  i = 2
  if (word[i] ~ /^\[/) while (i <= n && word[i] !~ /\]$/) ++i
  if (word[i] ~ /\]$/) ++i
  components = ""
  for (c = i + 2; c <= n; ++c) components = components " " word[c]
  if (word[1] == "deb-src") {
    add_triples("", word[i], word[i + 1], components)
  } else {
    sub(/^deb/, "deb-src", line)
    id = FILENAME SUBSEP line
    want(id, FILENAME "\t" line)
    add_triples(id, word[i], word[i + 1], components)
  }
}

END {
  end_stanza()
  for (i = 1; i <= id_count; ++i) {
    id = ids[i]
    for (k = 1; k <= wanted_count[id]; ++k)
      if (!(wanted[id, k] in have)) { print outputs[id]; break }
  }
}
