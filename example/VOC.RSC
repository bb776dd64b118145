  goto vocend

turnvoc:
  setvar(n,0)
  if vartest(t,3,3)
    play "appvoc\right.voc"
    setvar(n,1)
  endif
  if vartest(t,4,4)
    play "appvoc\left.voc"
    setvar(n,1)
  endif
  if vartest(t,5,5)
    play "appvoc\vectors.voc"
    setvar(n,2)
  endif
  if vartest(t,7,7)
    play "appvoc\land.voc"
    setvar(n,2)
  endif
  if vartest(t,8,8)
    play "appvoc\clrils.voc"
    setvar(n,2)
  endif
  if vartest(t,9,9)
    play "appvoc\clrloc.voc"
    setvar(n,2)
  endif
  if vartest(t,10,10)
    play "appvoc\clrvor.voc"
    setvar(n,2)
  endif
  if vartest(t,11,11)
    play "appvoc\clrndb.voc"
    setvar(n,2)
  endif
  if vartest(t,12,12)
    play "appvoc\runway.voc"
    setvar(n,2)
  endif
  if vartest(n,0,0)
    return
  endif
  h:= a
  setvar(g,0)
  if vartest(h,0,99)
    if vartest(n,1,1)
      play "appvoc\0.voc"
    endif
  endif
  if vartest(h,100,199)
    play "appvoc\1.voc"
    setvar(g,1)
  endif
  if vartest(h,200,299)
    play "appvoc\2.voc"
    setvar(g,2)
  endif
  if vartest(h,300,399)
    play "appvoc\3.voc"
    setvar(g,3)
  endif
  if vartest(h,400,499)
    play "appvoc\4.voc"
    setvar(g,4)
  endif
  if vartest(h,500,599)
    play "appvoc\5.voc"
    setvar(g,5)
  endif
  if vartest(h,600,699)
    play "appvoc\6.voc"
    setvar(g,6)
  endif
  if vartest(h,700,799)
    play "appvoc\7.voc"
    setvar(g,7)
  endif
  if vartest(h,800,899)
    play "appvoc\8.voc"
    setvar(g,8)
  endif
  if vartest(h,900,999)
    play "appvoc\9.voc"
    setvar(g,9)
  endif
  setvar(k,100)
  j:= g * k
  h:= h - j
  setvar(g,0)
  if vartest(h,0,9)
    play "appvoc\0.voc"
  endif
  if vartest(h,10,19)
    play "appvoc\1.voc"
    setvar(g,1)
  endif
  if vartest(h,20,29)
    play "appvoc\2.voc"
    setvar(g,2)
  endif
  if vartest(h,30,39)
    play "appvoc\3.voc"
    setvar(g,3)
  endif
  if vartest(h,40,49)
    play "appvoc\4.voc"
    setvar(g,4)
  endif
  if vartest(h,50,59)
    play "appvoc\5.voc"
    setvar(g,5)
  endif
  if vartest(h,60,69)
    play "appvoc\6.voc"
    setvar(g,6)
  endif
  if vartest(h,70,79)
    play "appvoc\7.voc"
    setvar(g,7)
  endif
  if vartest(h,80,89)
    play "appvoc\8.voc"
    setvar(g,8)
  endif
  if vartest(h,90,99)
    play "appvoc\9.voc"
    setvar(g,9)
  endif
  if vartest(n,2,2)
    return
  endif
  setvar(k,10)
  j:= g * k
  h:= h - j
  if vartest(h,0,0)
    play "appvoc\0.voc"
  endif
  if vartest(h,1,1)
    play "appvoc\1.voc"
  endif
  if vartest(h,2,2)
    play "appvoc\2.voc"
  endif
  if vartest(h,3,3)
    play "appvoc\3.voc"
  endif
  if vartest(h,4,4)
    play "appvoc\4.voc"
  endif
  if vartest(h,5,5)
    play "appvoc\5.voc"
  endif
  if vartest(h,6,6)
    play "appvoc\6.voc"
  endif
  if vartest(h,7,7)
    play "appvoc\7.voc"
  endif
  if vartest(h,8,8)
    play "appvoc\8.voc"
  endif
  if vartest(h,9,9)
    play "appvoc\9.voc"
  endif
  return

vocend:
