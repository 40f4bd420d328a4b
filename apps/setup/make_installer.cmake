# Builds the distributable installer: the editor and its side files found beside it, zipped
# (deflated, at the archive's top level), appended as an install payload to the plain setup.
# Variables: BIN (the programs' folder), ZIP, TOOL, SETUP, OUTPUT, WELCOME, VERSION.
set(files ${BIN}/tessera)
foreach(side tessera.ch8 tessera.ch6 tessera.ch4)
  if(EXISTS ${BIN}/${side})
    list(APPEND files ${BIN}/${side})
  endif()
endforeach()
file(GLOB help_files ${BIN}/tessera*.htm ${BIN}/tessera*.html)
list(APPEND files ${help_files})

set(archive ${BIN}/tessera-setup.zip)
file(REMOVE ${archive})
execute_process(COMMAND ${ZIP} -q -j -X -9 ${archive} ${files} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "zip could not build ${archive}")
endif()

set(extensions "TES (Tessera pictures) +|CHR (Raster font file 8x8) +|CH8 (Raster font file 8x8) +|CH6 (Raster font file 6x8) +|CH4 (Raster font file 4x8) +|SCR (Spectrum screens file) +|MLT (8x1 multicolour screens) +|IFL (8x2 multicolour screens) +|SHC (Timex hi-colour screens) +|SHR (Timex hi-res screens) +")
execute_process(COMMAND ${TOOL} ${SETUP} ${archive} ${OUTPUT} Tessera "<PROGRAMS>Tessera"
                        ${WELCOME} ${extensions} ${VERSION}
                RESULT_VARIABLE made)
file(REMOVE ${archive})
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the installer ${OUTPUT} could not be made")
endif()
list(LENGTH files count)
message(STATUS "Installer ${OUTPUT} carries ${count} files")
