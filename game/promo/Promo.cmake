# The promotion service the game's promotion kit talks to: build settings, checked here so that a
# wrong value stops the configuration instead of reaching the service.
set(QUILLORA_PROMO_URL "" CACHE STRING
    "Base address of the promotion service, http or https (empty: the promotion kit sends nothing)")
set(QUILLORA_PROMO_APP_CODE "Q2318406" CACHE STRING
    "The code the promotion service gave this app: one upper-case letter and seven digits")
set(QUILLORA_PROMO_PACKAGE "com.grumkin.Quillora" CACHE STRING
    "The app's store package name, sent to the service and left out of its app list")

if(NOT QUILLORA_PROMO_URL STREQUAL "" AND NOT QUILLORA_PROMO_URL MATCHES "^https?://[A-Za-z0-9.:_~%/\\[\\]-]+$")
  message(FATAL_ERROR "QUILLORA_PROMO_URL \"${QUILLORA_PROMO_URL}\" is no http or https address")
endif()
if(NOT QUILLORA_PROMO_APP_CODE MATCHES "^[A-Z][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR
          "QUILLORA_PROMO_APP_CODE \"${QUILLORA_PROMO_APP_CODE}\" is not one upper-case letter and seven digits")
endif()
# The package goes into the check-in's body as it is, so it keeps to a package name's letters.
if(NOT QUILLORA_PROMO_PACKAGE MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "QUILLORA_PROMO_PACKAGE \"${QUILLORA_PROMO_PACKAGE}\" is no package name")
endif()

target_compile_definitions(quillora_game PRIVATE
  QUILLORA_PROMO_URL="${QUILLORA_PROMO_URL}"
  QUILLORA_PROMO_APP_CODE="${QUILLORA_PROMO_APP_CODE}"
  QUILLORA_PROMO_PACKAGE="${QUILLORA_PROMO_PACKAGE}")
