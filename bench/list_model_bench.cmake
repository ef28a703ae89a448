# The step 6 drop benchmark runs the real page: it needs the wizard's pages and Qt Widgets.
target_link_libraries(${name} PRIVATE hakobinger_ui Qt6::Widgets)
