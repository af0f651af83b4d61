# SPDX-License-Identifier: MIT
# Writes sw.js into the site (cmake -DSITE=... -DFILES=a;b -DTEMPLATE=...
# -P this file): the list of the site's files to keep offline, and a cache
# name that changes with any of them.
set(files ${FILES})
list(SORT files)
set(digests "")
set(SITE_FILES "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}")
  string(APPEND SITE_FILES "  './${file}',\n")
endforeach()
string(SHA256 SITE_DIGEST "${digests}")
string(SUBSTRING ${SITE_DIGEST} 0 16 SITE_DIGEST)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
