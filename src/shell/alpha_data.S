/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The built-in picture of picAlpha, made by the art generator. */
    .section .rodata
    .global reedwing_alpha_bmp
    .global reedwing_alpha_bmp_end
    .balign 16
reedwing_alpha_bmp:
    .incbin REEDWING_ALPHA_BMP
reedwing_alpha_bmp_end:
    .byte 0
    .section .note.GNU-stack,"",@progbits
