# The check benchmark checks the merge benchmark's blog: it runs that benchmark's generator.
add_dependencies(${name} merge_bench)
target_compile_definitions(${name} PRIVATE HAKOBINGER_MERGE_BENCH="$<TARGET_FILE:merge_bench>")
