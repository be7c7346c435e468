	.section .note.package,"a",@note
	.p2align 2
	.long 4                 # owner size, "FDO" and its NUL
	.long 2f - 1f           # descriptor size, the JSON text and its NUL
	.long 0xcafe1a7e        # packaging metadata
	.asciz "FDO"
1:	.asciz "{\"name\":\"sysinfo_wide_note_fixture\",\"version\":\"2.10.300.65535\"}"
2:	.p2align 2
	.section .note.GNU-stack,"",@progbits
