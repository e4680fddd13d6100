# Sanitizer builds apply to every target of the build folder, JUCE included.
if(QUINDLE_SANITIZE)
    add_compile_options(-fsanitize=${QUINDLE_SANITIZE} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${QUINDLE_SANITIZE})
    if(QUINDLE_SANITIZE MATCHES "undefined")
        add_compile_options(-fno-sanitize-recover=undefined)
        # Two defects of JUCE 7.0.5 stop the sanitised plug-in at every drag of a file out of its
        # window, although neither touches memory it does not own:
        # - the drag-and-drop container calls a member function of its drag image right after the
        #   image deleted itself (DragImageComponent::updateLocation after checkForExternalDrag);
        #   the function touches no member, but the check of the object's dynamic type reads the
        #   freed object;
        # - the GIF reader that decodes the drag cursor reads buffer[-2] and buffer[-1] of a member
        #   array on its first block (GIFLoader::getCode), bytes of the members before it.
        # Those two checks are left out of the framework's GUI and graphics modules of the
        # plug-in's shared code; every other check stays on.
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp"
            PROPERTIES COMPILE_OPTIONS "-fno-sanitize=vptr")
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp"
            PROPERTIES COMPILE_OPTIONS "-fno-sanitize=bounds")
    endif()
endif()
