; bgsb.frm: the label report of qorlabel.
; A4 sheets of 3 × 8 self-adhesive labels, 64 × 33.8 mm each. Every label carries the
; equipment number as a Code 128 barcode with its text, then the name, the department
; and the location. Lengths in millimetres, font sizes in points; the keys are described
; in platform/report/LabelReport.h and in the README.

[Page]
Width=210
Height=297
MarginLeft=7
MarginTop=13.3
Columns=3
Rows=8
LabelWidth=64
LabelHeight=33.8
GapX=2.5
GapY=0
Border=0

[Barcode]
Field=bh
Symbology=Code128
Left=4
Top=2
Width=56
Height=11
ShowText=1
FontSize=8

[Text1]
Field=mc
Prefix=名称：
Left=4
Top=17.5
FontSize=9
Bold=1

[Text2]
Field=bm
Prefix=部门：
Left=4
Top=22.5
FontSize=8

[Text3]
Field=cfdd
Prefix=地点：
Left=4
Top=27
FontSize=8
