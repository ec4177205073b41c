# cmake -DDLLS=<list> -DDEST=<folder> -P CopyDlls.cmake: copies the DLLs a program links (none,
# one or several) beside it, for kst_ship_dlls.
foreach(dll IN LISTS DLLS)
  file(COPY ${dll} DESTINATION ${DEST})
endforeach()
