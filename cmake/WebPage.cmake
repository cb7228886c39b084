# Puts the browser build's page together beside the built program (cmake -P, after each link):
# the page, the manifest, the icons, and the service worker with the build's version, which is
# the hash of every file it keeps, so that any change makes a new version and a new cache.
#   -DSOURCE=web folder  -DICONS=folder of the painted icons  -DOUT=build folder
foreach(file index.html manifest.webmanifest)
  configure_file(${SOURCE}/${file} ${OUT}/${file} COPYONLY)
endforeach()
set(icons icon-192.png icon-512.png apple-touch-icon.png)
foreach(icon ${icons})
  if(NOT EXISTS ${ICONS}/${icon})
    message(FATAL_ERROR "no ${icon} in '${ICONS}': build with scripts/web.sh")
  endif()
  configure_file(${ICONS}/${icon} ${OUT}/${icon} COPYONLY)
endforeach()

set(kept index.html manifest.webmanifest tessel-isles.js tessel-isles.wasm tessel-isles.data
    ${icons})
set(hashes "")
set(list "'./'")
foreach(file ${kept})
  file(SHA256 ${OUT}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND list ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TESSEL_WEB_VERSION)
set(TESSEL_WEB_FILES ${list})
configure_file(${SOURCE}/sw.js ${OUT}/sw.js @ONLY)
file(WRITE ${OUT}/version.txt "${TESSEL_WEB_VERSION}\n")
