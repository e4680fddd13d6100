# Sanitizer builds apply to every target of the build folder, JUCE included.
if(QUINDLE_SANITIZE)
    add_compile_options(-fsanitize=${QUINDLE_SANITIZE} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${QUINDLE_SANITIZE})
    if(QUINDLE_SANITIZE MATCHES "undefined")
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
endif()
