# AddressSanitizer and UndefinedBehaviorSanitizer for the whole tree (-DTARNWICK_SANITIZE=ON).
if(TARNWICK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
