# The help file "岚析超声工作站使用帮助.chm" is compiled at build time by chmcmd (Free
# Pascal's CHM compiler) from the project in <source_dir>, then carried inside the
# program as the resource ":/help/岚析超声工作站使用帮助.chm"; its MD5 digest goes into
# the generated header HelpFileDigest.h.
#
#   lanxi_help_file(<target> <source_dir>)
find_program(CHMCMD chmcmd REQUIRED)

function(lanxi_help_file target source_dir)
  set(name "岚析超声工作站使用帮助.chm")
  set(work ${CMAKE_CURRENT_BINARY_DIR}/help)
  set(chm ${work}/${name})
  set(digest_header ${work}/HelpFileDigest.h)
  file(MAKE_DIRECTORY ${work})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${source_dir}/*.hhp ${source_dir}/*.hhc ${source_dir}/*.htm ${source_dir}/*.css
    ${source_dir}/*.png ${source_dir}/*.jpg)

  # chmcmd writes beside its project, so it compiles a copy of the sources; the copy
  # is made afresh so that a page removed from the sources leaves the file too.
  add_custom_command(
    OUTPUT ${chm} ${digest_header}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${work}/pages
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${source_dir} ${work}/pages
    COMMAND ${CMAKE_COMMAND} -E chdir ${work}/pages ${CHMCMD} --verbosity 0 help.hhp
    COMMAND ${CMAKE_COMMAND} -E copy ${work}/pages/${name} ${chm}
    COMMAND ${CMAKE_COMMAND} -DFILE=${chm} -DHEADER=${digest_header}
            -P ${PROJECT_SOURCE_DIR}/cmake/WriteDigestHeader.cmake
    WORKING_DIRECTORY ${work}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/WriteDigestHeader.cmake
    COMMENT "Compiling the help file"
    VERBATIM)

  target_sources(${target} PRIVATE ${digest_header})
  target_include_directories(${target} PRIVATE ${work})
  qt_add_resources(${target} help_file
    PREFIX /help
    BASE ${work}
    FILES ${chm}
    # The file is compressed already; kept as it is, it is read without unpacking.
    OPTIONS --no-compress)
endfunction()
