# Drawing through OpenGL ES 3 on SDL2, PNG pictures and TrueType fonts.
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(engine_render PUBLIC PkgConfig::GLES PkgConfig::PNG)
if(TARGET engine_ui)
  get_target_property(_ui_type engine_ui TYPE)
  if(_ui_type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(engine_ui INTERFACE PkgConfig::FREETYPE)
  else()
    target_link_libraries(engine_ui PUBLIC PkgConfig::FREETYPE)
  endif()
endif()

