#version 330 core
// Fighters. The sheet carries each painted pixel's colour channel in the low 4 bits of blue
// (0 fixed, 1 skin, 2 hair, 3 shirt, 4 trousers, 5 shoes, 6 waist, 7 metal, 8 item) and its shade
// in the low 2 bits of red (0 light x1.25, 1 own colour x1, 2 shadow x0.7, 3 deep x0.47). A channel
// whose colour property is set (alpha above 0) is painted in that colour at the pixel's shade;
// otherwise the sheet's own colour shows. Then, in order: the sprite's tint, a boss's timed tint,
// the power-up glows, the white flash of a blow and the fade.
in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ScreenParams;

// Clothes and skin (enemy looks and the heroes' colour sets).
uniform vec4 _SkinColor;
uniform vec4 _ShirtColor;
uniform vec4 _TrousersColor;
uniform vec4 _ShoesColor;
uniform vec4 _WaistColor;
uniform vec4 _MetalColor;
uniform vec4 _ItemColor;
uniform float _ShirtColorMul;  // the shirt colour's multiplier (unset: 1)

// Effects.
uniform float _FadeOut;         // 0 opaque .. 1 gone
uniform float _WhiteFlash;      // 1 white
uniform float _FXType;          // power-up glow: 0 none, 1 health, 2 special, 3 strength, 4 shield, else white
uniform vec4 _VSpos;            // the fighter's feet in the game view (0..1)
uniform float _HpFlash;         // one-shot glow's progress 0..1
uniform float _TimedFX;         // timed glow's progress 0..1
uniform vec4 _SpecialFXColor;   // timed tint (alpha: strength; 0 none)
uniform float _SpecialFXTime;   // its progress 0..1

out vec4 fragColor;

const float kShade[4] = float[4](1.25, 1.0, 0.7, 0.47);

vec3 GlowColor(float type) {
  if (type < 1.5) return vec3(0.35, 1.0, 0.35);
  if (type < 2.5) return vec3(1.0, 0.85, 0.25);
  if (type < 3.5) return vec3(1.0, 0.35, 0.2);
  if (type < 4.5) return vec3(0.4, 0.7, 1.0);
  return vec3(1.0);
}

void main() {
  vec4 tex = texture(_MainTex, vUV);
  int channel = int(tex.b * 255.0 + 0.5) & 15;
  int shade = int(tex.r * 255.0 + 0.5) & 3;
  vec4 paint = vec4(0.0);
  if (channel == 1) paint = _SkinColor;
  else if (channel == 3) paint = vec4(min(_ShirtColor.rgb * (_ShirtColorMul > 0.0 ? _ShirtColorMul : 1.0), 1.0), _ShirtColor.a);
  else if (channel == 4) paint = _TrousersColor;
  else if (channel == 5) paint = _ShoesColor;
  else if (channel == 6) paint = _WaistColor;
  else if (channel == 7) paint = _MetalColor;
  else if (channel == 8) paint = _ItemColor;
  vec3 rgb = paint.a > 0.0 ? clamp(paint.rgb * kShade[shade], 0.0, 1.0) : tex.rgb;
  vec4 c = vec4(rgb, tex.a) * _Color * vColor;

  // A boss's boost: the tint pulses over its time.
  float special = _SpecialFXColor.a * (0.55 + 0.45 * sin(_SpecialFXTime * 50.265));
  c.rgb = mix(c.rgb, _SpecialFXColor.rgb, clamp(special, 0.0, 1.0));

  // Power-ups: a band of light that climbs the fighter from its feet (one-shot), or a pulse that
  // lasts while the power-up does (timed). Both are 0 at the start and at the end of their time.
  if (_FXType > 0.5) {
    vec3 glow = GlowColor(_FXType);
    vec2 screen = gl_FragCoord.xy / max(_ScreenParams.xy, vec2(1.0));
    float climb = screen.y - _VSpos.y;
    float band = 1.0 - smoothstep(0.0, 0.06, abs(climb - _HpFlash * 0.25));
    float once = sin(3.14159265 * clamp(_HpFlash, 0.0, 1.0));
    float timed = _TimedFX > 0.0 ? (0.3 + 0.2 * sin(_TimedFX * 62.83)) * (1.0 - smoothstep(0.9, 1.0, _TimedFX)) : 0.0;
    c.rgb += glow * (once * once * (0.35 + 0.65 * band) + timed);
  }

  c.rgb = mix(c.rgb, vec3(1.0), clamp(_WhiteFlash, 0.0, 1.0));
  c.a *= 1.0 - clamp(_FadeOut, 0.0, 1.0);
  fragColor = c;
}
