# Finds libvorbisfile with the libvorbis and libogg beneath it (Debian's libvorbis-dev ships
# no CMake package) and defines the imported target VorbisFile::VorbisFile. Installed beside
# Kestrune's package files, which look for it the same way.
find_path(VorbisFile_INCLUDE_DIR vorbis/vorbisfile.h)
find_library(VorbisFile_LIBRARY vorbisfile)
find_library(VorbisFile_VORBIS_LIBRARY vorbis)
find_library(VorbisFile_OGG_LIBRARY ogg)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(VorbisFile
  REQUIRED_VARS VorbisFile_LIBRARY VorbisFile_VORBIS_LIBRARY VorbisFile_OGG_LIBRARY VorbisFile_INCLUDE_DIR)
if(VorbisFile_FOUND AND NOT TARGET VorbisFile::VorbisFile)
  add_library(VorbisFile::VorbisFile UNKNOWN IMPORTED)
  set_target_properties(VorbisFile::VorbisFile PROPERTIES
    IMPORTED_LOCATION ${VorbisFile_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${VorbisFile_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${VorbisFile_VORBIS_LIBRARY};${VorbisFile_OGG_LIBRARY};m")
endif()
mark_as_advanced(VorbisFile_INCLUDE_DIR VorbisFile_LIBRARY VorbisFile_VORBIS_LIBRARY VorbisFile_OGG_LIBRARY)
