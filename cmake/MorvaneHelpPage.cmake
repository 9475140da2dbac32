# cmake -P script: one help page as HTML, so that the web browser the troubleshooting boxes open
# shows it. CMARK names the cmark program, INPUT the page's Markdown (docs/help/<folder>/...), OUTPUT
# the HTML page and LANGUAGE its language ("en", "ja"). cmark writes the body (raw HTML in a page
# is left out, as cmark does by default); the document around it gives the browser the encoding,
# the language and the page's first heading as its title.
execute_process(COMMAND ${CMARK} ${INPUT} OUTPUT_VARIABLE body RESULT_VARIABLE rc ERROR_VARIABLE error)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmark failed on ${INPUT}: ${error}")
endif()
file(STRINGS ${INPUT} heading LIMIT_COUNT 1 REGEX "^# " ENCODING UTF-8)
string(REGEX REPLACE "^# +" "" title "${heading}")
string(REPLACE "&" "&amp;" title "${title}")
string(REPLACE "<" "&lt;" title "${title}")
string(REPLACE ">" "&gt;" title "${title}")
# Written only when it changes, so a page that did not change is not installed anew.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT [=[
<!DOCTYPE html>
<html lang="@LANGUAGE@">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>@title@</title>
<style>
body { max-width: 50em; margin: 2em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.5; }
pre, code { font-family: monospace; }
pre { background: #f4f4f4; padding: 0.75em; overflow-x: auto; }
</style>
</head>
<body>
@body@</body>
</html>
]=] @ONLY)
