# Turns the user's guide from Markdown into one HTML page:
#   cmake -DCMARK=cmark -DINPUT=guide.md -DTEMPLATE=guide.html.in -DOUTPUT=guide.html -DVERSION=0.1 -P MakeGuide.cmake
execute_process(COMMAND ${CMARK} --to html --smart ${INPUT}
  OUTPUT_VARIABLE BODY RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmark could not read ${INPUT}")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
