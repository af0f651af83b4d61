# SPDX-License-Identifier: MIT
# Writes the files PARTS one after the other into OUTPUT
# (cmake -DOUTPUT=... -DPARTS=a;b -P this file).
file(WRITE ${OUTPUT} "")
foreach(part ${PARTS})
  file(READ ${part} text)
  file(APPEND ${OUTPUT} "${text}")
endforeach()
