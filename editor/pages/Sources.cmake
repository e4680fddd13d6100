# Sources of editor/pages (settings, about and contact pages, feedback form), compiled into the shared-code library.

# The web addresses of the about and contact pages, and the site's domain that the about page names.
# Set them when configuring (-DQUINDLE_URL_SITE=...); an empty address leaves its button without effect.
set(QUINDLE_SITE_DOMAIN "quindle.example" CACHE STRING "Domain of the maker's web site, shown on the about page")
set(QUINDLE_URL_SITE "https://quindle.example/" CACHE STRING "About page: the maker's web site")
set(QUINDLE_URL_VIDEOS "https://quindle.example/videos" CACHE STRING "About page: the tutorial videos")
set(QUINDLE_URL_MANUAL "https://quindle.example/manual" CACHE STRING "About page: the user manual")
set(QUINDLE_URL_FEEDBACK "https://quindle.example/feedback" CACHE STRING "Contact page: the feedback form")
set(QUINDLE_URL_BUG_REPORT "https://quindle.example/bug-report" CACHE STRING "Contact page: the bug-report form")
set(QUINDLE_URL_INQUIRY "https://quindle.example/inquiry" CACHE STRING "Contact page: the inquiry form")
configure_file(${CMAKE_CURRENT_LIST_DIR}/WebLinks.cpp.in ${CMAKE_BINARY_DIR}/generated/editor/pages/WebLinks.cpp @ONLY)

target_sources(Quindle PRIVATE
    ${CMAKE_BINARY_DIR}/generated/editor/pages/WebLinks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InfoButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InfoLabelComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PageFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsComponents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LinkButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LinkPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/About.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Contact.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RatingComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FeedbackComponent.cpp)
